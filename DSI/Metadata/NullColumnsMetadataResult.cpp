/*
 * Answers derived columns with NULL and rejects any derived id other than the NULL one, while rows
 * and ordinary columns are handled by FilteredMetadataResult.
 */
#include "DSI/Metadata/NullColumnsMetadataResult.h"

#include "DSI/DSIException.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::DSI {

bool NullColumnsMetadataResult::GetDerivedMetadata(
    DSIDerivedMetadataColumnID id, Support::SqlData* out, std::intptr_t, std::intptr_t)
{
    if (DSI_NULL_DERIVED_COLUMN != id)
    {
        throw DSIException(Support::orvex_wstring(L"InvalidDerivedColumnID"));
    }
    out->SetNull(true);
    return false;
}

} // namespace Orvex::DSI
