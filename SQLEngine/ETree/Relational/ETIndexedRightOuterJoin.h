#pragma once

#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"

namespace Orvex {
namespace SQLEngine {

// A right outer join run as an indexed left outer join driven by its right operand (child 0; its
// indexed left operand is child 1); it delivers the left operand's columns first, NULL while the
// driving row has no partner.
class ETIndexedRightOuterJoin : public ETIndexedLeftOuterJoin
{
public:
    // The left operand must be an indexed result ("InvalidArgument" otherwise); the key
    // expressions read the right operand.
    ETIndexedRightOuterJoin(Support::AutoPtr<ETRelationalExpr> left, Support::AutoPtr<ETRelationalExpr> right,
        Support::AutoPtr<ETBooleanExpr> condition, const std::vector<ETValueExpr*>& keyExpressions,
        const std::vector<Support::SqlTypeMetadata*>& keyTypes, DSIExtSeekType seekType);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_INDEXED_RIGHT_OUTER_JOIN; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETIndexedRightOuterJoin"); }

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;

protected:
    ETRelationalExpr* GetOutputFirst() override { return GetRight(); }
    ETRelationalExpr* GetOutputSecond() override { return GetLeft(); }

private:
    // The column count of the join's left operand.
    std::uint16_t m_outputSplit;
};

} // namespace SQLEngine
} // namespace Orvex
