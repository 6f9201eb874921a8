#pragma once

#include "SQLEngine/ETree/Boolean/ETUnaryBooleanExpr.h"

namespace Orvex {
namespace SQLEngine {

// SQL three-valued negation: UNKNOWN stays UNKNOWN.
class ETNot : public ETUnaryBooleanExpr
{
public:
    explicit ETNot(Support::AutoPtr<ETBooleanExpr> operand);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_NOT; }
    Support::orvex_wstring GetLogString() const override;
    ETBoolean Evaluate() override;
};

} // namespace SQLEngine
} // namespace Orvex
