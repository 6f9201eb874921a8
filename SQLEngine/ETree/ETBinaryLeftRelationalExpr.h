#pragma once

#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "Support/AutoPtr.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// An operator over one relational operand (child 0) and one companion that is not a relation
// (child 1): a value list, a condition. Its rows are the operand's rows, so the bookmarks and the
// data-needed answers are the operand's.
template <typename Companion, typename CompanionPtr = Support::AutoPtr<Companion>>
class ETBinaryLeftRelationalExpr : public ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, Companion,
                                       Support::AutoPtr<ETRelationalExpr>, CompanionPtr>
{
    using Base = ETBinaryExprT<ETRelationalExpr, ETRelationalExpr, Companion, Support::AutoPtr<ETRelationalExpr>,
        CompanionPtr>;

public:
    bool GetDataNeeded(std::uint16_t column) override { return this->GetLeft()->GetDataNeeded(column); }
    unsigned short GetBookmarkSize() override { return this->GetLeft()->GetBookmarkSize(); }
    void GetBookmark(unsigned char* out) override { this->GetLeft()->GetBookmark(out); }
    bool GotoBookmark(const unsigned char* bookmark) override { return this->GetLeft()->GotoBookmark(bookmark); }

protected:
    ETBinaryLeftRelationalExpr(Support::AutoPtr<ETRelationalExpr> operand, CompanionPtr companion)
        : Base(std::move(operand), std::move(companion))
    {
    }
};

} // namespace SQLEngine
} // namespace Orvex
