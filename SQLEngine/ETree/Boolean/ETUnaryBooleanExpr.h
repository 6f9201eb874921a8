#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A connective over one boolean operand, which it owns; the life cycle passes to the operand.
class ETUnaryBooleanExpr : public ETUnaryExprT<ETBooleanExpr, ETBooleanExpr, Support::AutoPtr<ETBooleanExpr>>
{
public:
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    void Open() override { GetOperand()->Open(); }

protected:
    explicit ETUnaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> operand) : ETUnaryExprT(std::move(operand)) {}
};

} // namespace SQLEngine
} // namespace Orvex
