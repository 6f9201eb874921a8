/*
 * Acts as a cursor over zero rows: moving reports no row, reading yields NULL with nothing left,
 * and closing does nothing.
 */
#include "DSI/Metadata/DSIEmptyMetadataSource.h"

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

void DSIEmptyMetadataSource::CloseCursor()
{
}

bool DSIEmptyMetadataSource::GetMetadata(DSIOutputMetadataColumnTag, Support::SqlData* out, std::intptr_t, std::intptr_t)
{
    out->SetNull(true);
    return false;
}

bool DSIEmptyMetadataSource::Move(DSIDirection, std::intptr_t)
{
    return false;
}

} // namespace Orvex::DSI
