#pragma once

#include "SQLEngine/ETree/Relational/ETUnaryRelationalExpr.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// A subquery evaluated in place rather than read once into a cache: it is correlated, stands in
// the FROM clause, or depends on outer relations. A correlated one is closed and opened again by
// every Reset, so that the values it takes from the outer row are read afresh.
class ETSubQuery : public ETUnaryRelationalExpr
{
public:
    // A null child is "InvalidArgument".
    ETSubQuery(Support::AutoPtr<ETRelationalExpr> child, bool correlated, bool outerJoin, bool inFromClause);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SUBQUERY; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSubQuery"); }

    // A correlated subquery outside the FROM clause is opened by its owner's first Reset instead.
    void Open(DSI::DSICursorType cursorType) override;
    // A correlated subquery counts as open throughout, so that the tree does.
    bool IsOpen() override;
    void Reset() override;
    void Close() override;

    // The null-supplying side of an outer join without a current row answers NULL for each column.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::size_t GetRowCount() override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    bool IsOffsetSupported() override { return false; }

    bool IsCorrelated() const { return m_correlated; }
    bool IsOuterJoin() const { return m_outerJoin; }
    bool IsInFromClause() const { return m_inFromClause; }

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    bool m_correlated;
    bool m_outerJoin;
    bool m_inFromClause;
    bool m_hasRow = false;
};

} // namespace SQLEngine
} // namespace Orvex
