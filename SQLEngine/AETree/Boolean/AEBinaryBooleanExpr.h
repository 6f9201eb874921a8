/*
 * Forms the common base of two-operand connectives such as AND, leaving operand storage to
 * AEBinaryExprT.
 */
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A logical connective over two owned conditions.
class AEBinaryBooleanExpr : public AEBinaryExprT<AEBooleanExpr, AEBooleanExpr, AEBooleanExpr,
                                Support::AutoPtr<AEBooleanExpr>, Support::AutoPtr<AEBooleanExpr>>
{
public:
    bool IsBinaryBooleanExpr() const override { return true; }
    // Returns the node itself, where the AEBooleanExpr version throws; IsBinaryBooleanExpr lets
    // callers ask first.
    AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() override { return this; }
    const AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() const override { return this; }

protected:
    AEBinaryBooleanExpr(Support::AutoPtr<AEBooleanExpr> left, Support::AutoPtr<AEBooleanExpr> right)
        : AEBinaryExprT(std::move(left), std::move(right))
    {
    }
    // Protected, so that derived classes can copy themselves in Clone.
    AEBinaryBooleanExpr(const AEBinaryBooleanExpr&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
