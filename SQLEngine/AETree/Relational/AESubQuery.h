#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A nested query standing where a relation stands: a derived table with its correlation name, or
// the relation of EXISTS, IN or a quantified comparison.
class AESubQuery
    : public AEUnaryExprT<AENamedRelationalExpr, AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
{
public:
    // An empty correlation name is allowed.
    AESubQuery(Support::AutoPtr<AERelationalExpr> query, const Support::orvex_wstring& correlationName,
        bool isCorrelated, bool isInFromClause);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    // The nested query's columns.
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetBaseColumn(std::uint16_t column) override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;
    // A derived table is named by its correlation name alone.
    void GetCatalogName(Support::orvex_wstring& out) override { out.Clear(); }
    void GetSchemaName(Support::orvex_wstring& out) override { out.Clear(); }
    void GetTableName(Support::orvex_wstring& out) override;

    AESubQuery* GetAsSubQuery() override { return this; }
    const AESubQuery* GetAsSubQuery() const override { return this; }

    bool IsCorrelated() const { return m_isCorrelated; }
    bool IsInFromClause() const { return m_isInFromClause; }

private:
    AESubQuery(const AESubQuery& other) = default;

    AERelationalExpr* RequireQuery(int line) const;

    bool m_isCorrelated;
    bool m_isInFromClause;
};

} // namespace SQLEngine
} // namespace Orvex
