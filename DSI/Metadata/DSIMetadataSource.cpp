/*
 * Supplies defaults for a source without custom columns: none are added, reading one throws
 * "FuncNotSupported", and filters passed down are ignored.
 */
#include "DSI/Metadata/DSIMetadataSource.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

void DSIMetadataSource::GetCustomColumns(std::vector<DSICustomMetadataColumn*>&)
{
}

bool DSIMetadataSource::GetCustomMetadata(std::uint16_t, Support::SqlData*, std::intptr_t, std::intptr_t)
{
    throw DSIException(Support::orvex_wstring(L"FuncNotSupported"));
}

void DSIMetadataSource::PassdownFilters(std::vector<DSIMetadataFilter*>&)
{
}

} // namespace Orvex::DSI
