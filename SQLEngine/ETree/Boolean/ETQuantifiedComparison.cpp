/*
 * Keeps the quantifier for the typed comparisons, dispatches visitors to them as one node kind and
 * builds their log text from a class name plus the quantifier.
 */
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <string>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* ERROR_PATH = "ETree/Boolean/ETQuantifiedComparison";
constexpr int LOG_STRING_LINE = 69;
} // namespace

ETQuantifiedComparison::ETQuantifiedComparison(SEQuantifierType quantifier, Support::SqlTypeMetadata* type,
    Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery)
    : ETComplexBooleanExpr(type, std::move(left), std::move(subquery)), m_quantifier(quantifier)
{
}

void ETQuantifiedComparison::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitQuantifiedComparison(this);
}

Support::orvex_wstring ETQuantifiedComparison::GetLogString() const
{
    return QuantifiedLogString("ETQuantifiedComparison", ERROR_PATH, LOG_STRING_LINE);
}

// The class name and the error place come from the caller, so a subclass can reuse this text and
// still report errors under its own place.
Support::orvex_wstring ETQuantifiedComparison::QuantifiedLogString(
    const char* className, const char* sourcePath, int line) const
{
    std::string text(className);
    switch (m_quantifier)
    {
        case SE_QUANT_ALL:
            text += " ALL";
            break;
        case SE_QUANT_ANY:
            text += " ANY";
            break;
        // The constructor stores the quantifier as given, so a value other than ALL or ANY is
        // reported here, when the text is built.
        default:
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(sourcePath, line));
    }
    return Support::orvex_wstring(text.c_str());
}

} // namespace SQLEngine
} // namespace Orvex
