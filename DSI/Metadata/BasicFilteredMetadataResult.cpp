/*
 * Refuses every derived-column request by throwing, since this kind of result has no computed
 * columns to answer for.
 */
#include "DSI/Metadata/BasicFilteredMetadataResult.h"

#include "DSI/DSIException.h"

namespace Orvex::DSI {

bool BasicFilteredMetadataResult::GetDerivedMetadata(
    DSIDerivedMetadataColumnID, Support::SqlData*, std::intptr_t, std::intptr_t)
{
    throw DSIException(Support::orvex_wstring(L"CannotGetDerivedDataOnBasicResult"));
}

} // namespace Orvex::DSI
