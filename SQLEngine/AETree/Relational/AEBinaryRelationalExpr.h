#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A relational operator over two owned relations: the joins and the set operations.
class AEBinaryRelationalExpr : public AEBinaryExprT<AERelationalExpr, AERelationalExpr, AERelationalExpr,
                                   Support::AutoPtr<AERelationalExpr>, Support::AutoPtr<AERelationalExpr>>
{
public:
    bool IsBinaryRelationalExpr() const override { return true; }
    AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() override { return this; }
    const AEBinaryRelationalExpr* GetAsBinaryRelationalExpr() const override { return this; }

protected:
    AEBinaryRelationalExpr(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right);
    AEBinaryRelationalExpr(const AEBinaryRelationalExpr& other) = default;

    // The joins' columns: the left operand's followed by the right operand's. A missing operand
    // raises "InvalidAET" and a bad index "InvalidArgument", both placed at sourcePath.
    std::uint16_t GetConcatenatedColumnCount(const char* sourcePath, int line);
    DSI::IColumn* GetConcatenatedColumn(std::uint16_t column, const char* sourcePath, int line);
    void SetConcatenatedDataNeeded(std::uint16_t column, bool needed, const char* sourcePath, int line);
    // Left first; the right operand is asked only when the left one does not know the name.
    bool FindQColumnLeftThenRight(
        const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info, const char* sourcePath, int line);
    // Raises "InvalidAET" placed at sourcePath while either operand is missing.
    void RequireOperands(const char* sourcePath, int line) const;
};

} // namespace SQLEngine
} // namespace Orvex
