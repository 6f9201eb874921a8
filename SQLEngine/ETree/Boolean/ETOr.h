#pragma once

#include "SQLEngine/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// SQL three-valued OR; the right operand is not evaluated when the left one decides.
class ETOr : public ETBinaryBooleanExpr
{
public:
    ETOr(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_OR; }
    Support::orvex_wstring GetLogString() const override;
    ETBoolean Evaluate() override;
};

} // namespace SQLEngine
} // namespace Orvex
