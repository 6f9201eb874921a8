#pragma once

#include "SQLEngine/SEScalarFnID.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

#include <vector>

namespace Orvex {
namespace DSI {
class DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEValueList;
class DSIExtDataEngineContext;

// The catalogue of the scalar functions: what a call returns, what it expects of each argument, and
// whether its arguments are acceptable. It keeps no state: every operation is static.
class AEScalarFnMetadataFactory
{
public:
    // Fills the result type, the column description (left empty where a function makes none) and
    // one expected type per argument; all three are empty on entry and the caller owns them after.
    static void MakeNewMetadata(DSIExtDataEngineContext* context, const Support::orvex_wstring& name,
        SEScalarFnID id, AEValueList* arguments, Support::AutoPtr<Support::SqlTypeMetadata>& result,
        Support::AutoPtr<DSI::DSIColumnMetadata>& columnMetadata, std::vector<Support::SqlTypeMetadata*>& expected);

    // Checks the call's arguments; returns quietly or raises the user error.
    static void ValidateMetadata(DSIExtDataEngineContext* context, const Support::orvex_wstring& name,
        SEScalarFnID id, AEValueList* arguments);

    AEScalarFnMetadataFactory() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
