#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A relational operator over one owned relation: grouping, DISTINCT, sorting, projection,
// selection and TOP.
class AEUnaryRelationalExpr
    : public AEUnaryExprT<AERelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    bool IsUnaryRelationalExpr() const override { return true; }
    AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() override { return this; }
    const AEUnaryRelationalExpr* GetAsUnaryRelationalExpr() const override { return this; }

    // Output column i is the operand's column i unless a subclass says otherwise.
    void SetDataNeeded(std::uint16_t column, bool needed) override;

protected:
    explicit AEUnaryRelationalExpr(Support::AutoPtr<AERelationalExpr> operand);
    AEUnaryRelationalExpr(const AEUnaryRelationalExpr& other) = default;

    // The operand, or "InvalidAET" placed at sourcePath while a rewrite has taken it out.
    AERelationalExpr* RequireOperand(const char* sourcePath, int line) const;
};

} // namespace SQLEngine
} // namespace Orvex
