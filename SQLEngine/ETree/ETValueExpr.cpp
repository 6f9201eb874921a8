/*
 * Supplies the default kind accessors of value expressions, which refuse by throwing; an
 * expression of the wanted kind overrides both the const and the non-const form.
 */
#include "SQLEngine/ETree/ETValueExpr.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "./Include/ETree/ETValueExpr";
// The places these errors report are fixed, so that diagnostics stay the same across builds.
constexpr int AS_PARAMETER_LINE = 99;
constexpr int AS_CONST_PARAMETER_LINE = 112;
constexpr int AS_COLUMN_REF_LINE = 125;
constexpr int AS_CONST_COLUMN_REF_LINE = 138;

// Takes the accessor's name and fixed line for the error's place. The accessors have no return
// statement after this call, so it must not come back normally.
[[noreturn]] void RaiseNotThisKind(const char* functionName, int line)
{
    throw SEInvalidOperationException(SE_EK_INVALID_OPR, SEErrorPlace(functionName, SOURCE_PATH, line));
}
} // namespace

ETParameter* ETValueExpr::GetAsParameter()
{
    RaiseNotThisKind("GetAsParameter", AS_PARAMETER_LINE);
}

const ETParameter* ETValueExpr::GetAsParameter() const
{
    RaiseNotThisKind("GetAsParameter", AS_CONST_PARAMETER_LINE);
}

ETColumnRef* ETValueExpr::GetAsColumnRef()
{
    RaiseNotThisKind("GetAsColumnRef", AS_COLUMN_REF_LINE);
}

const ETColumnRef* ETValueExpr::GetAsColumnRef() const
{
    RaiseNotThisKind("GetAsColumnRef", AS_CONST_COLUMN_REF_LINE);
}

} // namespace SQLEngine
} // namespace Orvex
