#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// An operator over two relations it owns: child 0 the left operand, child 1 the right one.
class ETBinaryRelationalExpr : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, ETRelationalExpr,
                                   Support::AutoPtr<ETRelationalExpr>, Support::AutoPtr<ETRelationalExpr>>
{
    using Base = ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, ETRelationalExpr,
        Support::AutoPtr<ETRelationalExpr>, Support::AutoPtr<ETRelationalExpr>>;

protected:
    // "InvalidArgument" for a null operand.
    ETBinaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right)
        : Base(std::move(left), std::move(right))
    {
    }
};

} // namespace SQLEngine
} // namespace Orvex
