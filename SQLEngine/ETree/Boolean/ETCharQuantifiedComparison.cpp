#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* ERROR_PATH = "ETree/Boolean/ETCharQuantifiedComparison";
constexpr int LOG_STRING_LINE = 56;
} // namespace

ETCharQuantifiedComparison::ETCharQuantifiedComparison(SEQuantifierType quantifier, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery)
    : ETQuantifiedComparison(quantifier, type, std::move(left), std::move(subquery))
{
}

void ETCharQuantifiedComparison::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitCharQuantifiedComparison(this);
}

Support::orvex_wstring ETCharQuantifiedComparison::GetLogString() const
{
    return QuantifiedLogString("ETCharQuantifiedComparison", ERROR_PATH, LOG_STRING_LINE);
}

} // namespace SQLEngine
} // namespace Orvex
