#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// The base of value nodes over two value operands: each life-cycle step goes to the left
// operand, then to the right one.
class ETBinaryValueExpr : public ETBinaryExprT<ETValueExpr, ETValueExpr, ETValueExpr,
                              Support::SharedPtr<ETValueExpr>, Support::SharedPtr<ETValueExpr>>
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
    void Update() override
    {
        GetLeft()->Update();
        GetRight()->Update();
    }

protected:
    // "InvalidArgument" when either operand is null.
    ETBinaryValueExpr(Support::SharedPtr<ETValueExpr> left, Support::SharedPtr<ETValueExpr> right)
        : ETBinaryExprT<ETValueExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
              Support::SharedPtr<ETValueExpr>>(std::move(left), std::move(right))
    {
    }
};

} // namespace SQLEngine
} // namespace Orvex
