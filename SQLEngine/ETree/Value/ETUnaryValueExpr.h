#pragma once

#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "Support/SharedPtr.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// The base of value nodes over one value operand: the operand's life cycle is the node's.
class ETUnaryValueExpr : public ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>>
{
public:
    void Close() override { GetOperand()->Close(); }
    bool IsOpen() override { return GetOperand()->IsOpen(); }
    void Reset() override { GetOperand()->Reset(); }
    void Open() override { GetOperand()->Open(); }
    void Update() override { GetOperand()->Update(); }

protected:
    // "InvalidArgument" for a null operand.
    explicit ETUnaryValueExpr(Support::SharedPtr<ETValueExpr> operand)
        : ETUnaryExprT<ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>>(std::move(operand))
    {
    }
};

} // namespace SQLEngine
} // namespace Orvex
