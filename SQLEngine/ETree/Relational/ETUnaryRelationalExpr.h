#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "Support/AutoPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The base of the operators whose only child is a relation they own. Their rows stand on the
// child's rows, so bookmarks and data-needed answers are the child's.
class ETUnaryRelationalExpr
    : public ETUnaryExprT<ETRelationalExpr, ETRelationalExpr, Support::AutoPtr<ETRelationalExpr>>
{
public:
    bool GetDataNeeded(std::uint16_t column) override;
    unsigned short GetBookmarkSize() override;
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

protected:
    // "InvalidArgument" for a null child.
    explicit ETUnaryRelationalExpr(Support::AutoPtr<ETRelationalExpr> child);
};

} // namespace SQLEngine
} // namespace Orvex
