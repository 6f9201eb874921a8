/*
 * Forwards bookmark and data-needed calls unchanged to the owned child, so a bookmark taken
 * through an operator is the child's own, byte for byte; an operator that reorders or numbers rows
 * must override these methods.
 */
#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETUnaryRelationalExpr::ETUnaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> child)
    : ETUnaryExprT(std::move(child))
{
}

bool ETUnaryRelationalExpr::GetDataNeeded(std::uint16_t column)
{
    return GetOperand()->GetDataNeeded(column);
}

unsigned short ETUnaryRelationalExpr::GetBookmarkSize()
{
    return GetOperand()->GetBookmarkSize();
}

void ETUnaryRelationalExpr::GetBookmark(unsigned char* out)
{
    GetOperand()->GetBookmark(out);
}

bool ETUnaryRelationalExpr::GotoBookmark(const unsigned char* bookmark)
{
    return GetOperand()->GotoBookmark(bookmark);
}

} // namespace SQLEngine
} // namespace Orvex
