#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"

#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AEScalarFnMetadataFactory";

// Whether the call reaches a function's own rules. An unknown name is the user's error; an id past
// the catalogue can only come from a programming error and is passed over without a description.
bool ReachesRules(const Support::orvex_wstring& name, SEScalarFnID id)
{
    if (SE_FN_UNKNOWN == id)
    {
        throw SESqlErrorException(SESqlError(InvalidScalarFnName), {name});
    }
    return SE_FN_ASCII <= id && id < SE_FN_UNKNOWN;
}

} // namespace

void AEScalarFnMetadataFactory::MakeNewMetadata(DSIExtDataEngineContext* /*context*/,
    const Support::orvex_wstring& name, SEScalarFnID id, AEValueList* /*arguments*/,
    Support::AutoPtr<Support::SqlTypeMetadata>& /*result*/, Support::AutoPtr<DSI::DSIColumnMetadata>& /*columnMetadata*/,
    std::vector<Support::SqlTypeMetadata*>& /*expected*/)
{
    if (ReachesRules(name, id))
    {
        // The functions' own typing rules are not in the engine yet: a call is refused rather than
        // given a type that a later rule would contradict.
        SE_THROW_INVALID_OPR("MakeNewMetadata", SOURCE_PATH);
    }
}

void AEScalarFnMetadataFactory::ValidateMetadata(DSIExtDataEngineContext* /*context*/,
    const Support::orvex_wstring& name, SEScalarFnID id, AEValueList* /*arguments*/)
{
    if (ReachesRules(name, id))
    {
        SE_THROW_INVALID_OPR("ValidateMetadata", SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
