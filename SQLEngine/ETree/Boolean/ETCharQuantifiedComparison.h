#pragma once

#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"

namespace Orvex {
namespace SQLEngine {

// A quantified comparison of character values, compared through a collator by its subclasses.
class ETCharQuantifiedComparison : public ETQuantifiedComparison
{
public:
    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_CHAR_QUANTIFIED_COMPARISON; }
    // "ETCharQuantifiedComparison ALL" or "... ANY"; "InvalidArgument" for another quantifier.
    Support::orvex_wstring GetLogString() const override;

protected:
    ETCharQuantifiedComparison(SEQuantifierType quantifier, Support::SqlTypeMetadata* type,
        Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery);
};

} // namespace SQLEngine
} // namespace Orvex
