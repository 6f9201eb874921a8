#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

// A value over one shared value operand whose type and column answers are the operand's; the
// names, label, updatability and the flags of being named and sortable stay its own.
class AEUnaryValueExpr : public AEUnaryExprT<AEValueExpr, AEValueExpr, Support::SharedPtr<AEValueExpr>>
{
public:
    bool IsUnaryValueExpr() const override { return true; }
    AEUnaryValueExpr* GetAsUnaryValueExpr() override { return this; }
    const AEUnaryValueExpr* GetAsUnaryValueExpr() const override { return this; }

    std::int32_t GetSearchable() override;
    std::uintptr_t GetColumnSize() override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    DSI::DSINullable IsNullable() override;
    std::int32_t GetCollatingCoercibility() override;
    DSI::DSICollatingSequence& GetCollatingSequence() override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;

protected:
    explicit AEUnaryValueExpr(Support::SharedPtr<AEValueExpr> operand);
    AEUnaryValueExpr(const AEUnaryValueExpr&) = default;

private:
    // The operand, or "InvalidOperation" naming the forwarded operation while there is none.
    AEValueExpr* Forward(const char* operation) const;
};

} // namespace SQLEngine
} // namespace Orvex
