#pragma once

#include "SQLEngine/ETree/Boolean/ETComplexBooleanExpr.h"
#include "SQLEngine/SEQuantifierType.h"

namespace Orvex {
namespace SQLEngine {

// value op ANY (subquery) or value op ALL (subquery). The typed subclasses fix the operator and the
// value type and implement Evaluate.
class ETQuantifiedComparison : public ETComplexBooleanExpr
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_QUANTIFIED_COMPARISON; }
    // "ETQuantifiedComparison ALL" or "... ANY"; "InvalidArgument" for another quantifier.
    Support::orvex_wstring GetLogString() const override;

    SEQuantifierType GetQuantifier() const { return m_quantifier; }

protected:
    ETQuantifiedComparison(SEQuantifierType quantifier, Support::SqlTypeMetadata* type,
        Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery);

    // The class name followed by " ALL" or " ANY"; the error names `sourcePath` and `line`.
    Support::orvex_wstring QuantifiedLogString(const char* className, const char* sourcePath, int line) const;

private:
    SEQuantifierType m_quantifier;
};

} // namespace SQLEngine
} // namespace Orvex
