#pragma once

#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The aggregation facts of one query block: the aggregation list (the grouping expressions
// first, then the aggregate functions) and the flags of its select block.
class AEQuerySpecInfo
{
public:
    AEQuerySpecInfo();
    ~AEQuerySpecInfo();

    AEQuerySpecInfo(const AEQuerySpecInfo&) = delete;
    AEQuerySpecInfo& operator=(const AEQuerySpecInfo&) = delete;

    // Appends a grouping expression and returns its position; refused with "LogicError" once an
    // aggregate function has been added.
    std::uint16_t AddGroupingExpr(Support::SharedPtr<AEValueExpr> expression);

    // Searches the grouping expressions for one equivalent to `expression`; the first match wins.
    bool FindGroupingExpr(AEValueExpr* expression, std::uint16_t& position, Support::SharedPtr<AEValueExpr>& found) const;

    // Searches the aggregate functions the same way.
    bool FindAggrFunction(AEValueExpr* expression, std::uint16_t& position, Support::SharedPtr<AEValueExpr>& found) const;

    // Equal aggregates share one entry: returns the position of the one found or added, with
    // `found` set to the element in the list. Aggregates come in clause order HAVING, select
    // list, ORDER BY; an earlier clause or GROUP BY is a "LogicError".
    std::uint16_t AddAggrFunctionIfNotFound(
        Support::SharedPtr<AEValueExpr> aggregate, AEQSClauseType clause, Support::SharedPtr<AEValueExpr>& found);

    // Hands the list over; a second call raises "InvalidOperation".
    Support::AutoPtr<AEValueList> TakeAggrList();

    // Null once the list has been taken.
    AEValueList* GetAggrList() const { return m_aggrList.Get(); }

    bool HasAggregation() const;
    std::uint16_t GetGroupingExprCount() const { return m_groupingCount; }
    AEQSClauseType GetLastAggrClause() const { return m_lastAggrClause; }

    void SetSelectItemCount(std::uint16_t count) { m_selectItemCount = count; }
    std::uint16_t GetSelectItemCount() const { return m_selectItemCount; }
    void SetHasDistinct(bool hasDistinct) { m_hasDistinct = hasDistinct; }
    bool HasDistinct() const { return m_hasDistinct; }
    void SetHasOrderBy(bool hasOrderBy) { m_hasOrderBy = hasOrderBy; }
    bool HasOrderBy() const { return m_hasOrderBy; }
    void SetProjectionNeeded() { m_isProjectionNeeded = true; }
    bool IsProjectionNeeded() const { return m_isProjectionNeeded; }

private:
    bool FindEquivalent(AEValueExpr* expression, std::uint16_t first, std::uint16_t last, std::uint16_t& position,
        Support::SharedPtr<AEValueExpr>& found) const;

    Support::AutoPtr<AEValueList> m_aggrList;
    AEQSClauseType m_lastAggrClause = AE_QS_GROUP_BY;
    std::uint16_t m_groupingCount = 0;
    std::uint16_t m_selectItemCount = 0;
    bool m_hasDistinct = false;
    bool m_hasOrderBy = false;
    bool m_isProjectionNeeded = false;
};

} // namespace SQLEngine
} // namespace Orvex
