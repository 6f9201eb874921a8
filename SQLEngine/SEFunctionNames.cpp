#include "SQLEngine/SEFunctionNames.h"

#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEScalarFnNameTable.h"
#include "Support/ErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE = "SEFunctionNames";

// All ten aggregates are named: the SQL generator and the log strings name
// STDDEV and VAR queries too. The count of all rows is a COUNT.
constexpr const char* AGGREGATE_NAMES[] = {
    "AVG", "COUNT", "COUNT", "MAX", "MIN", "STDDEV", "STDDEV_POP", "SUM", "VAR", "VAR_POP"};

constexpr const char* ARITHMETIC_NAMES[] = {"addition", "subtraction", "multiplication", "division", "negation"};

template <std::size_t N>
Support::orvex_wstring NameAt(const char* const (&names)[N], std::int32_t id)
{
    if (id < 0 || static_cast<std::size_t>(id) >= N)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    return Support::ErrorException::AsciiKey(names[id]);
}

} // namespace

Support::orvex_wstring SEGetStringForAggrFn(SEAggrFunctionID id)
{
    return NameAt(AGGREGATE_NAMES, id);
}

Support::orvex_wstring SEGetStringForArithmeticFn(SEArithmeticExprType type)
{
    return NameAt(ARITHMETIC_NAMES, type);
}

Support::orvex_wstring SEGetStringForScalarFn(SEScalarFnID id)
{
    return NameAt(SE_SCALAR_FN_NAMES, id);
}

} // namespace SQLEngine
} // namespace Orvex
