#pragma once

#include "SQLEngine/AEBuilder/AEColumnIterator.h"
#include "SQLEngine/AEBuilder/AEQSClauseType.h"
#include "SQLEngine/AEBuilder/AEQuerySpecInfo.h"
#include "SQLEngine/AEBuilder/AETableSymbols.h"
#include "SQLEngine/DSIExt/DSIExtTableOpenType.h"
#include "SQLEngine/SESortSpec.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEColumn;
struct AEColumnInfo;
class AEJoin;
class AENamedRelationalExpr;
class AEProxyColumn;
struct AEQColumnName;
struct AEQTableName;
class AEValueExpr;
class AEValueList;
class DSIExtSqlDataEngine;
class PSParseNode;

// What the builder knows about one query block while it builds it: the visible tables, the
// clause being built, the enclosing block, the grouping expressions and aggregates found so
// far and the ORDER BY of the block. Lives until the whole statement is built: the nodes keep a
// plain pointer to the scope that made or resolved them.
class AEQueryScope
{
public:
    // A topmost scope: names compare with case exactly when connection property 57 is 3, and
    // duplicate grouping expressions are coalesced exactly when data-engine property 5 is "Y".
    explicit AEQueryScope(DSIExtSqlDataEngine* dataEngine);

    // A child scope: engine, case rule and coalescing come from the parent, all else starts anew.
    explicit AEQueryScope(AEQueryScope* parent);

    ~AEQueryScope();

    AEQueryScope(const AEQueryScope&) = delete;
    AEQueryScope& operator=(const AEQueryScope&) = delete;

    // A child scope owned by this one: nodes built in a subquery keep pointing at their scope
    // until the statement is built, so a child lives as long as the statement's scope.
    AEQueryScope* CreateChildScope();

    AEQueryScope* GetParent() const { return m_parent; }
    bool IsTopMost() const { return nullptr == m_parent; }
    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }
    bool IsCaseSensitive() const { return m_tableSymbols.IsCaseSensitive(); }

    AEQSClauseType GetCurrentClause() const { return m_currentClause; }
    void SetCurrentClause(AEQSClauseType clause) { m_currentClause = clause; }
    // "InvalidOperation" on a topmost scope.
    AEQSClauseType GetParentClause() const;

    DSIExtTableOpenType GetTableOpenType() const { return m_tableOpenType; }
    void SetTableOpenType(DSIExtTableOpenType openType) { m_tableOpenType = openType; }
    // The join whose ON condition is being built: names there resolve against its relations only.
    void SetCurrentJoinExpr(AEJoin* join) { m_currentJoin = join; }
    AEJoin* GetCurrentJoinExpr() const { return m_currentJoin; }
    bool AreLiteralsDoubles() const { return m_areLiteralsDoubles; }
    void SetAreLiteralsDoubles(bool areLiteralsDoubles) { m_areLiteralsDoubles = areLiteralsDoubles; }

    // Tables and columns.
    void AddTableSymbol(AENamedRelationalExpr* relation);
    std::size_t GetTableSymbolCount() const { return m_tableSymbols.GetCount(); }
    const AETableSymbols& GetTableSymbols() const { return m_tableSymbols; }

    // Resolves a column reference here or in an enclosing scope, marking every scope between as
    // correlated; "ColumnNotFound" or "MultiPartColNameNotBound" when no scope has it.
    void ResolveColumn(const AEQColumnName& name, AEColumnInfo& info);
    bool FindColumnHelper(const AEQColumnName& name, AEColumnInfo& info);
    bool ShouldSearchParent() const;

    // Every column of every table symbol, in table order.
    AEColumnIterator GetColumns() const;
    // The columns of the one table symbol answering to the name; "InvalidColumnPrefix" for none.
    AEColumnIterator GetColumns(const AEQTableName& name) const;

    // Grouping and aggregation. AddGroupingExpr returns null for a coalesced duplicate.
    Support::SharedPtr<AEProxyColumn> AddGroupingExpr(Support::SharedPtr<AEValueExpr> expression);
    // A proxy over the equivalent grouping expression, or null when there is none.
    Support::SharedPtr<AEProxyColumn> ProxyGroupingExpr(AEValueExpr* expression);
    Support::SharedPtr<AEProxyColumn> AddAggrFunction(Support::SharedPtr<AEValueExpr> aggregate);
    void RegisterProxyColumn(AEProxyColumn* proxy);
    const std::vector<AEProxyColumn*>& GetProxyColumns() const { return m_proxyColumns; }
    bool HasAggregation() const { return m_querySpecInfo.HasAggregation(); }
    bool HasGroupBy() const { return m_querySpecInfo.GetGroupingExprCount() > 0; }
    AEValueList* GetAggrList() const { return m_querySpecInfo.GetAggrList(); }
    Support::AutoPtr<AEValueList> TakeAggrList() { return m_querySpecInfo.TakeAggrList(); }
    std::uint16_t GetGroupingExprCount() const { return m_querySpecInfo.GetGroupingExprCount(); }
    AEQSClauseType GetLastAggrClause() const { return m_querySpecInfo.GetLastAggrClause(); }

    // Query-block facts.
    void SetHasDistinct(bool hasDistinct) { m_querySpecInfo.SetHasDistinct(hasDistinct); }
    bool HasDistinct() const { return m_querySpecInfo.HasDistinct(); }
    void SetHasOrderBy(bool hasOrderBy) { m_querySpecInfo.SetHasOrderBy(hasOrderBy); }
    bool HasOrderBy() const { return m_querySpecInfo.HasOrderBy(); }
    void SetSelectItemCount(std::uint16_t count) { m_querySpecInfo.SetSelectItemCount(count); }
    std::uint16_t GetSelectItemCount() const { return m_querySpecInfo.GetSelectItemCount(); }
    void SetProjectionNeeded() { m_querySpecInfo.SetProjectionNeeded(); }
    bool IsProjectionNeeded() const { return m_querySpecInfo.IsProjectionNeeded(); }
    void SetHasSetOperation(bool hasSetOperation) { m_hasSetOperation = hasSetOperation; }
    bool HasSetOperation() const { return m_hasSetOperation; }

    // The ORDER BY hand-over: the sort list's parse node, then the built sort keys.
    void SetPtSortSpecList(PSParseNode* sortSpecList);
    PSParseNode* GetPtSortSpecList() const { return m_ptSortSpecList; }
    void SetSortSpec(Support::AutoPtr<std::vector<SESortSpec>> sortSpec);
    const std::vector<SESortSpec>* GetSortSpec() const { return m_sortSpec.Get(); }
    Support::AutoPtr<std::vector<SESortSpec>> TakeSortSpec();

    // "EXPR_1", "EXPR_2", ... for the unnamed result columns of this block.
    Support::orvex_wstring GetNextExprColumnName();

    void RegisterSelListSubQueryColRef(AEColumn* column);
    const std::vector<AEColumn*>& GetSelListSubQueryColRefs() const { return m_selListSubQueryColRefs; }

    // Once true, the flag stays: clearing it then is a "LogicError".
    void SetQueryCorrelated(bool isCorrelated);
    bool IsQueryCorrelated() const { return m_isQueryCorrelated; }

    bool IsCoalescingGroupingExprs() const { return m_coalesceGroupingExprs; }

private:
    Support::SharedPtr<AEProxyColumn> MakeProxy(Support::SharedPtr<AEValueExpr> expression, std::uint16_t position);

    DSIExtSqlDataEngine* m_dataEngine;
    AEQueryScope* m_parent;
    DSIExtTableOpenType m_tableOpenType = DSIEXT_TABLE_OPEN_READ;
    AEJoin* m_currentJoin = nullptr;
    AEQSClauseType m_currentClause = AE_QS_FROM;
    AETableSymbols m_tableSymbols;
    AEQuerySpecInfo m_querySpecInfo;
    PSParseNode* m_ptSortSpecList = nullptr;
    Support::AutoPtr<std::vector<SESortSpec>> m_sortSpec;
    bool m_hasSetOperation = false;
    std::vector<AEProxyColumn*> m_proxyColumns;
    std::vector<AEColumn*> m_selListSubQueryColRefs;
    std::uint16_t m_nextExprColumnNumber = 1;
    bool m_isQueryCorrelated = false;
    bool m_areLiteralsDoubles = false;
    bool m_coalesceGroupingExprs;
    std::vector<std::unique_ptr<AEQueryScope>> m_children;
};

} // namespace SQLEngine
} // namespace Orvex
