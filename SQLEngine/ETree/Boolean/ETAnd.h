#pragma once

#include "SQLEngine/ETree/Boolean/ETBinaryBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// SQL three-valued AND; the right operand is not evaluated when the left one decides.
class ETAnd : public ETBinaryBooleanExpr
{
public:
    ETAnd(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_AND; }
    Support::orvex_wstring GetLogString() const override;
    ETBoolean Evaluate() override;
};

} // namespace SQLEngine
} // namespace Orvex
