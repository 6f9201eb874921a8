/*
 * Keeps one list with the grouping expressions in front and the aggregates behind them, split at
 * m_groupingCount. Nodes are only appended, so a position once handed out stays right. The split
 * holds because m_lastAggrClause bars new grouping expressions once an aggregate has been
 * accepted. After TakeAggrList has moved the list out, adding or searching raises an error.
 */
#include "SQLEngine/AEBuilder/AEQuerySpecInfo.h"

#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AEQuerySpecInfo";

} // namespace

AEQuerySpecInfo::AEQuerySpecInfo() : m_aggrList(new AEValueList())
{
}

AEQuerySpecInfo::~AEQuerySpecInfo() = default;

std::uint16_t AEQuerySpecInfo::AddGroupingExpr(Support::SharedPtr<AEValueExpr> expression)
{
    // A grouping expression appended behind an aggregate would make the count below cover that
    // aggregate instead of the new entry.
    if (m_lastAggrClause != AE_QS_GROUP_BY)
    {
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    if (!expression || m_aggrList.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const std::uint16_t position = static_cast<std::uint16_t>(m_aggrList->AddNode(expression));
    ++m_groupingCount;
    return position;
}

bool AEQuerySpecInfo::FindEquivalent(AEValueExpr* expression, std::uint16_t first, std::uint16_t last,
    std::uint16_t& position, Support::SharedPtr<AEValueExpr>& found) const
{
    if ((nullptr == expression) || m_aggrList.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // The range excludes last, and the first match wins; without a match, position and found keep
    // their old values.
    for (std::uint16_t i = first; i < last; ++i)
    {
        AENode* element = m_aggrList->GetChild(i);
        if (element->IsEquivalent(expression))
        {
            position = i;
            found = element->GetAsValueExpr();
            return true;
        }
    }
    return false;
}

bool AEQuerySpecInfo::FindGroupingExpr(
    AEValueExpr* expression, std::uint16_t& position, Support::SharedPtr<AEValueExpr>& found) const
{
    return FindEquivalent(expression, 0, m_groupingCount, position, found);
}

bool AEQuerySpecInfo::FindAggrFunction(
    AEValueExpr* expression, std::uint16_t& position, Support::SharedPtr<AEValueExpr>& found) const
{
    const std::uint16_t count = m_aggrList.IsNull() ? 0 : static_cast<std::uint16_t>(m_aggrList->GetChildCount());
    // With 2 grouping expressions and 3 aggregates this searches positions 2 to 4. A list already
    // taken gives count 0 and is then refused by FindEquivalent.
    return FindEquivalent(expression, m_groupingCount, count, position, found);
}

std::uint16_t AEQuerySpecInfo::AddAggrFunctionIfNotFound(
    Support::SharedPtr<AEValueExpr> aggregate, AEQSClauseType clause, Support::SharedPtr<AEValueExpr>& found)
{
    // Relies on the numeric order of the clauses: after an aggregate from the select list (5), one
    // from HAVING (4) is refused.
    if ((clause < m_lastAggrClause) || (AE_QS_GROUP_BY == clause))
    {
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    if (!aggregate)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    std::uint16_t position = 0;
    if (!FindAggrFunction(aggregate.Get(), position, found))
    {
        if ((AE_QS_HAVING != clause) && (AE_QS_SELECT_LIST != clause) && (AE_QS_ORDER_BY != clause))
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        // Only an aggregate that is new in ORDER BY asks for the projection; one found from an
        // earlier clause reuses its position and leaves the flag alone.
        if (AE_QS_ORDER_BY == clause)
        {
            SetProjectionNeeded();
        }
        position = static_cast<std::uint16_t>(m_aggrList->AddNode(aggregate));
        found = aggregate;
    }
    // The clause advances even when the aggregate was already in the list, so reuse also closes
    // the earlier clauses.
    m_lastAggrClause = clause;
    return position;
}

Support::AutoPtr<AEValueList> AEQuerySpecInfo::TakeAggrList()
{
    if (m_aggrList.IsNull())
    {
        SE_THROW_INVALID_OPR("TakeAggrList", SOURCE_PATH);
    }
    return std::move(m_aggrList);
}

bool AEQuerySpecInfo::HasAggregation() const
{
    // Grouping expressions share the list, so a GROUP BY without any aggregate function also gives
    // true. Once the list is taken, the answer is false.
    return !m_aggrList.IsNull() && (m_aggrList->GetChildCount() > 0);
}

} // namespace SQLEngine
} // namespace Orvex
