/*
 * Resolves names and collects grouping expressions and aggregates for one query block, which is a
 * node in a tree of scopes. A column lookup starts in its own block and climbs m_parent;
 * m_currentClause decides where each block looks and whether the climb may go on, so the clause
 * must be set before its expressions are built. Grouping expressions and aggregates are stored in
 * m_querySpecInfo, and callers get proxies that carry a position in its list.
 */
#include "SQLEngine/AEBuilder/AEQueryScope.h"

#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AEQueryScope";

// SQL_IC_SENSITIVE: identifiers compare with case.
constexpr std::uint16_t IDENTIFIERS_CASE_SENSITIVE = 3;

DSIExtSqlDataEngine* RequireEngine(DSIExtSqlDataEngine* dataEngine)
{
    if (nullptr == dataEngine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return dataEngine;
}

AEQueryScope* RequireParent(AEQueryScope* parent)
{
    if (nullptr == parent)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return parent;
}

bool ReadsCaseSensitive(DSIExtSqlDataEngine* dataEngine)
{
    return IDENTIFIERS_CASE_SENSITIVE
        == dataEngine->GetContext()->GetProperty(DSI::DSIConnPropertyKey(57))->GetUInt16Value();
}

bool ReadsCoalescing(DSIExtSqlDataEngine* dataEngine)
{
    const Support::orvex_wstring* text =
        dataEngine->GetContext()->GetProperty(DSIExtDataEnginePropertyKey(5))->GetWStringValue();
    // A null text leaves coalescing off.
    return (nullptr != text) && (*text == Support::orvex_wstring("Y"));
}

} // namespace

// m_dataEngine is declared before the other members and so is initialized first: RequireEngine
// rejects a null engine before the two property reads dereference it.
AEQueryScope::AEQueryScope(DSIExtSqlDataEngine* dataEngine)
    : m_dataEngine(RequireEngine(dataEngine)),
      m_parent(nullptr),
      m_tableSymbols(ReadsCaseSensitive(dataEngine)),
      m_coalesceGroupingExprs(ReadsCoalescing(dataEngine))
{
}

// RequireParent likewise runs first, ahead of the reads through parent in the later initializers.
AEQueryScope::AEQueryScope(AEQueryScope* parent)
    : m_dataEngine(RequireParent(parent)->m_dataEngine),
      m_parent(parent),
      m_tableSymbols(parent->IsCaseSensitive()),
      m_coalesceGroupingExprs(parent->m_coalesceGroupingExprs)
{
}

AEQueryScope::~AEQueryScope() = default;

AEQueryScope* AEQueryScope::CreateChildScope()
{
    // The children are held by pointer, so the returned address stays valid when the vector grows.
    m_children.emplace_back(new AEQueryScope(this));
    return m_children.back().get();
}

AEQSClauseType AEQueryScope::GetParentClause() const
{
    if (IsTopMost())
    {
        SE_THROW_INVALID_OPR("GetParentClause", SOURCE_PATH);
    }
    // This is the clause the parent is in now, not the one it was in when this scope was created.
    return m_parent->GetCurrentClause();
}

void AEQueryScope::AddTableSymbol(AENamedRelationalExpr* relation)
{
    m_tableSymbols.AddTable(relation);
}

void AEQueryScope::ResolveColumn(const AEQColumnName& name, AEColumnInfo& info)
{
    AEQueryScope* scope = this;
    while (!scope->FindColumnHelper(name, info))
    {
        if (!scope->ShouldSearchParent())
        {
            // An unresolved qualified name such as t.c is reported as not bound, a plain c as not
            // found.
            if (!name.m_tableName.IsEmpty())
            {
                throw SESqlErrorException(SESqlError(MultiPartColNameNotBound), {AEUtils::GetQColString(name)});
            }
            throw SESqlErrorException(SESqlError(ColumnNotFound), {AEUtils::GetQColString(name)});
        }
        scope = scope->m_parent;
    }
    // Marks the scopes from this one up to the owner, leaving out the owner. If A encloses B, B
    // encloses C, and a name used in C is found in A, then C and B become correlated but A does
    // not. A name found locally marks nothing.
    for (AEQueryScope* passed = this; passed != info.m_queryScope; passed = passed->m_parent)
    {
        passed->SetQueryCorrelated(true);
    }
    info.m_isOuterRef = (info.m_queryScope != this);
}

bool AEQueryScope::FindColumnHelper(const AEQColumnName& name, AEColumnInfo& info)
{
    bool found = false;
    // While FROM is being built without a current join, nothing is found here and the search
    // depends on the parent.
    if (AE_QS_FROM == m_currentClause)
    {
        found = (nullptr != m_currentJoin) && m_currentJoin->FindQColumn(name, IsCaseSensitive(), info);
    }
    else
    {
        found = m_tableSymbols.FindUniqueColumn(name, info);
    }
    if (found)
    {
        info.m_queryScope = this;
    }
    return found;
}

bool AEQueryScope::ShouldSearchParent() const
{
    // A name in GROUP BY must belong to this block, so the search ends here and the caller reports
    // the name as missing.
    if (IsTopMost() || (AE_QS_GROUP_BY == m_currentClause))
    {
        return false;
    }
    // Reached only after this block has missed the name: a subquery inside the parent's GROUP BY
    // raises this error at its first outer reference, not merely by being there.
    if (AE_QS_GROUP_BY == m_parent->GetCurrentClause())
    {
        throw SESqlErrorException(SESqlError(AggrFnAndSubQueryInGroupBy));
    }
    return true;
}

AEColumnIterator AEQueryScope::GetColumns() const
{
    const std::vector<AENamedRelationalExpr*>& tables = m_tableSymbols.GetTables();
    // The iterator walks the symbols' vector in place, so no table may be added while it is in
    // use.
    return AEColumnIterator(tables.begin(), tables.end());
}

AEColumnIterator AEQueryScope::GetColumns(const AEQTableName& name) const
{
    std::size_t count = 0;
    const auto found = m_tableSymbols.FindTable(name, count);
    // Both checks come before the return because found marks a single usable table only when count
    // is 1.
    if (count > 1)
    {
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    if (0 == count)
    {
        throw SESqlErrorException(SESqlError(InvalidColumnPrefix), {AEUtils::GetQualifier(name)});
    }
    return AEColumnIterator(found, found + 1);
}

Support::SharedPtr<AEProxyColumn> AEQueryScope::MakeProxy(
    Support::SharedPtr<AEValueExpr> expression, std::uint16_t position)
{
    Support::SharedPtr<AEProxyColumn> proxy(new AEProxyColumn(expression, this, nullptr, position));
    // The scope records a plain pointer and does not own the proxy. The caller's shared pointer
    // must keep it alive for as long as the registered proxies are read.
    RegisterProxyColumn(proxy.Get());
    return proxy;
}

Support::SharedPtr<AEProxyColumn> AEQueryScope::AddGroupingExpr(Support::SharedPtr<AEValueExpr> expression)
{
    std::uint16_t position = 0;
    Support::SharedPtr<AEValueExpr> found;
    // For GROUP BY a, a with coalescing on, the second call returns null and the list keeps one
    // entry; with it off, both are added, at positions 0 and 1.
    if (m_coalesceGroupingExprs && expression && m_querySpecInfo.FindGroupingExpr(expression.Get(), position, found))
    {
        return Support::SharedPtr<AEProxyColumn>();
    }
    position = m_querySpecInfo.AddGroupingExpr(expression);
    return MakeProxy(expression, position);
}

Support::SharedPtr<AEProxyColumn> AEQueryScope::ProxyGroupingExpr(AEValueExpr* expression)
{
    std::uint16_t position = 0;
    Support::SharedPtr<AEValueExpr> found;
    if (!m_querySpecInfo.FindGroupingExpr(expression, position, found))
    {
        return Support::SharedPtr<AEProxyColumn>();
    }
    // The proxy wraps the stored expression, not the caller's equivalent one, so proxies for the
    // same position share one expression.
    return MakeProxy(found, position);
}

Support::SharedPtr<AEProxyColumn> AEQueryScope::AddAggrFunction(Support::SharedPtr<AEValueExpr> aggregate)
{
    Support::SharedPtr<AEValueExpr> found;
    // A repeated aggregate, say SUM(x) in HAVING and again in the select list, gets the position
    // and expression of the first, but each call still makes and registers a new proxy.
    const std::uint16_t position = m_querySpecInfo.AddAggrFunctionIfNotFound(aggregate, m_currentClause, found);
    return MakeProxy(found, position);
}

void AEQueryScope::RegisterProxyColumn(AEProxyColumn* proxy)
{
    if (nullptr == proxy)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_proxyColumns.push_back(proxy);
}

void AEQueryScope::SetPtSortSpecList(PSParseNode* sortSpecList)
{
    if (nullptr == sortSpecList)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_ptSortSpecList = sortSpecList;
}

void AEQueryScope::SetSortSpec(Support::AutoPtr<std::vector<SESortSpec>> sortSpec)
{
    if (sortSpec.IsNull())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Sort keys that have not been taken yet must not be overwritten.
    if (!m_sortSpec.IsNull())
    {
        SE_THROW_INVALID_OPR("SetSortSpec", SOURCE_PATH);
    }
    m_sortSpec = std::move(sortSpec);
}

Support::AutoPtr<std::vector<SESortSpec>> AEQueryScope::TakeSortSpec()
{
    if (m_sortSpec.IsNull())
    {
        SE_THROW_INVALID_OPR("TakeSortSpec", SOURCE_PATH);
    }
    // The move empties the slot, so a second take raises an error and a new SetSortSpec is
    // accepted.
    return std::move(m_sortSpec);
}

Support::orvex_wstring AEQueryScope::GetNextExprColumnName()
{
    // The counter belongs to the scope, so names are distinct within a block, while two blocks can
    // both have an EXPR_1.
    Support::orvex_wstring name("EXPR_" + std::to_string(m_nextExprColumnNumber));
    ++m_nextExprColumnNumber;
    return name;
}

void AEQueryScope::RegisterSelListSubQueryColRef(AEColumn* column)
{
    if (nullptr == column)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    m_selListSubQueryColRefs.push_back(column);
}

void AEQueryScope::SetQueryCorrelated(bool isCorrelated)
{
    // Setting true again is normal, since each outer reference does so. Clearing would deny a
    // reference that has already been resolved.
    if (!isCorrelated && m_isQueryCorrelated)
    {
        SE_THROW_LOGIC_ERROR(SOURCE_PATH);
    }
    m_isQueryCorrelated = isCorrelated;
}

} // namespace SQLEngine
} // namespace Orvex
