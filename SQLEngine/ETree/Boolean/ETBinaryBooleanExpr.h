#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A connective over two boolean operands, which it owns; the life cycle passes to the left
// operand, then the right one.
class ETBinaryBooleanExpr : public ETBinaryExprT<ETBooleanExpr, ETBooleanExpr, ETBooleanExpr,
                                Support::AutoPtr<ETBooleanExpr>, Support::AutoPtr<ETBooleanExpr>>
{
public:
    void Close() override
    {
        GetLeft()->Close();
        GetRight()->Close();
    }
    // The right operand is asked only when the left one is open.
    bool IsOpen() override { return GetLeft()->IsOpen() && GetRight()->IsOpen(); }
    void Reset() override
    {
        GetLeft()->Reset();
        GetRight()->Reset();
    }
    void Open() override
    {
        GetLeft()->Open();
        GetRight()->Open();
    }

protected:
    ETBinaryBooleanExpr(Support::AutoPtr<ETBooleanExpr> left, Support::AutoPtr<ETBooleanExpr> right)
        : ETBinaryExprT(std::move(left), std::move(right))
    {
    }
};

} // namespace SQLEngine
} // namespace Orvex
