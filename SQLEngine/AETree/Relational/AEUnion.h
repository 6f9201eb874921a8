#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// UNION [ALL]: each result column takes a type both queries' columns convert to.
class AEUnion : public AESetOperation
{
public:
    // The handler is not owned and is shared with every copy; it must outlive them.
    AEUnion(ICoercionHandler* coercionHandler, Support::AutoPtr<AERelationalExpr> left,
        Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // The copy builds its result columns afresh over its own operands.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;

    AEUnion* GetAsUnion() override { return this; }
    const AEUnion* GetAsUnion() const override { return this; }

private:
    AEUnion(const AEUnion& other);

    // One result column per left column: type from the handler or else the union table, name and
    // label from the left column, the rest merged from both columns.
    void InitializeMetadata();

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    ICoercionHandler* m_coercionHandler;
};

} // namespace SQLEngine
} // namespace Orvex
