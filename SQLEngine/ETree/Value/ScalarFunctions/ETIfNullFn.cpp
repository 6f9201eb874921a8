/*
 * Probes the first argument for NULL, then lets the chosen argument write straight into the
 * caller's request and passes on its return value.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETIfNullFn.h"

namespace Orvex {
namespace SQLEngine {

ETIfNullFn::ETIfNullFn(
    const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments)
    : ETBinaryFnT<unsigned char, unsigned char>(expectedTypes, std::move(arguments))
{
    // The probe needs only the NULL flag, not data.
    GetArgRequest(0).SetMaxSize(0);
}

bool ETIfNullFn::RetrieveData(ETDataRequest& request)
{
    ETDataRequest& probe = GetArgRequest(0);
    // Clears any NULL left by an earlier row.
    probe.GetSqlData()->SetNull(false);
    GetArgExpr(0)->RetrieveData(probe);
    if (probe.GetSqlData()->IsNull())
    {
        return GetArgExpr(1)->RetrieveData(request);
    }
    return GetArgExpr(0)->RetrieveData(request);
}

} // namespace SQLEngine
} // namespace Orvex
