#pragma once

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AEUnaryRelationalPartT.h"

namespace Orvex {
namespace SQLEngine {

// WHERE or HAVING: the operand's rows for which the condition holds; the operand's columns.
class AESelect : public AEUnaryRelationalPartT<AEBooleanExpr>
{
public:
    AESelect(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEBooleanExpr> condition);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // Refused while the condition is taken out.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    // The operand's indexes.
    const IIndexMetadataList& GetIndexes() const override;

    AESelect* GetAsSelect() override { return this; }
    const AESelect* GetAsSelect() const override { return this; }

    AEBooleanExpr* GetSelectCond() const { return GetPart(); }
    void SetSelectCond(Support::AutoPtr<AEBooleanExpr> condition);
    Support::AutoPtr<AEBooleanExpr> TakeSelectCond();

private:
    AESelect(const AESelect& other) = default;
};

} // namespace SQLEngine
} // namespace Orvex
