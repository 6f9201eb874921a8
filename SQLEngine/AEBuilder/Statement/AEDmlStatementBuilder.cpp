/*
 * Turns the parse tree of an INSERT, a searched UPDATE or a searched DELETE into a statement node
 * left in m_result. Each of the three paths checks for read-only first, then the shape of the
 * node, then prepares a query scope and resolves the target table into it. Column lists, SET
 * clauses and the WHERE condition are built after that, because their names are looked up through
 * the same scope. The finished parts are moved into the statement node, which is created last, so
 * a throw on the way leaves m_result unassigned.
 */
#include "SQLEngine/AEBuilder/Statement/AEDmlStatementBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableConstructorListBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableNameBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex
{
namespace SQLEngine
{

namespace
{

// Passed with each error raised here to tell where it came from.
constexpr const char* SOURCE_PATH = "AEBuilder/Statement/AEDmlStatementBuilder";

// Returns nothing, so a refusal reaches the caller as an exception and the builders need no result
// to test.
void CheckReadOnly(DSIExtSqlDataEngine* engine, const char* statement)
{
    AEUtils::CheckReadOnly(engine->GetContext().Get(), Support::orvex_wstring(statement));
}

// A statement's own scope: topmost, in no clause, opening its tables with the given type.
void PrepareScope(AEQueryScope& scope, DSIExtTableOpenType openType)
{
    scope.SetTableOpenType(openType);
    scope.SetCurrentClause(AE_QS_NONE);
}

// The condition of a WHERE part, or AEBooleanTrue without one.
Support::AutoPtr<AEBooleanExpr> BuildCondition(PSParseNode* where, AEQueryScope* scope)
{
    if (AEIsAbsent(where))
    {
        // A missing WHERE thus becomes a condition that holds for every row, and the UPDATE and
        // DELETE nodes get a condition node either way.
        return Support::AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
    }
    if (!AEIsNodeOfType(where, PS_NT_WHERE_CLAUSE))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Set before the build so that the condition is resolved as part of WHERE. It is not set back
    // afterwards, which is why the callers build their condition last.
    scope->SetCurrentClause(AE_QS_WHERE);
    return AEWhereSearchCondBuilder(scope).Build(where);
}

// The types of the insert's target columns: the listed columns, or all of the table's.
std::vector<Support::SqlTypeMetadata*> TargetTypes(AETable* table, AEValueList* columns)
{
    // The order of the result matters: for a table with columns A, B, C, the list (C, A) gives the
    // types of C and A in that order, while no list gives those of A, B and C. The pointers are
    // only collected here, not freed.
    std::vector<Support::SqlTypeMetadata*> types;
    for (unsigned i = 0; i < columns->GetChildCount(); ++i)
    {
        types.push_back(columns->GetChild(i)->GetAsValueExpr()->GetMetadata());
    }
    // An empty list stands for an INSERT that named no columns, so the table's own column order
    // applies.
    if (0 == columns->GetChildCount())
    {
        for (std::uint16_t i = 0; i < table->GetColumnCount(); ++i)
        {
            types.push_back(table->GetColumn(i)->GetMetadata());
        }
    }
    return types;
}

} // namespace

AEDmlStatementBuilder::AEDmlStatementBuilder(DSIExtSqlDataEngine* engine) : AEStatementBuilderBase(engine) {}

void AEDmlStatementBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
    case PS_NT_INSERT_STATEMENT:
        BuildInsert(node);
        break;
    case PS_NT_UPDATE_STATEMENT_SEARCHED:
        BuildUpdate(node);
        break;
    case PS_NT_DELETE_STATEMENT_SEARCHED:
        BuildDelete(node);
        break;
    default:
        // AEStatementBuilder passes on just the three kinds above, so another type here means a
        // malformed tree.
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

Support::AutoPtr<AETable> AEDmlStatementBuilder::BuildTargetTable(PSParseNode* tableName, AEQueryScope* scope)
{
    if (!AEIsNodeOfType(tableName, PS_NT_TABLE_NAME))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::AutoPtr<AERelationalExpr> relation = AETableNameBuilder(scope, false).Build(tableName);
    // A name may resolve to some other relation, or to none; only a plain table node can be the
    // target of a change. The null test has to come first.
    if (!relation || AE_NT_TABLE != relation->GetNodeType())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
    // Detach gives up the old pointer's ownership as the new one takes the node, so it has a
    // single owner. The type check above is what makes the narrowing valid.
    return Support::AutoPtr<AETable>(relation.Detach()->GetAsTable());
}

void AEDmlStatementBuilder::BuildInsert(PSNonTerminalParseNode* node)
{
    CheckReadOnly(GetDataEngine(), "INSERT");
    // The children are the table name and the insert list; the list is dereferenced below without
    // a null test of its own.
    if (!AEHasPresentChildren(node, 2))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    AEQueryScope scope(GetDataEngine());
    PrepareScope(scope, DSIEXT_TABLE_OPEN_UPDATE);
    Support::AutoPtr<AETable> table = BuildTargetTable(node->GetChild(0), &scope);

    // DEFAULT VALUES is a flag node standing for the insert list.
    PSParseNode* source = node->GetChild(1);
    // The data type is tested first, so GetNonTerminalType is asked only of the two kinds of node
    // accepted here.
    const bool isInsertList =
        (PS_DT_NON_TERMINAL == source->GetDataType() || PS_DT_FLAG == source->GetDataType()) &&
        PS_NT_INSERT_LIST == source->GetNonTerminalType();
    if (!isInsertList)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    if (PS_DT_FLAG == source->GetDataType())
    {
        if (PS_FLAG_DEFAULT != source->GetFlagValue())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        // This form has neither a column list nor a source query, so the table alone describes it.
        m_result = Support::AutoPtr<AEStatement>(new AEInsertDefaults(std::move(table)));
        return;
    }
    // The ordinary form holds the column list, which may be absent, and then the source of the
    // rows, which may not.
    if (2 != source->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Needs the table to be registered in the scope already, and must come before TargetTypes
    // reads the list.
    Support::AutoPtr<AEValueList> columns = BuildColumnList(source->GetChild(0), &scope);

    // The source cannot see the target's columns: it has a scope of its own.
    AEQueryScope sourceScope(GetDataEngine());
    PrepareScope(sourceScope, DSIEXT_TABLE_OPEN_READ);
    if (nullptr == source->GetChild(1))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // A VALUES list of several rows is a union, typed when made: its DEFAULTs need their types first.
    PSParseNode* values = source->GetChild(1);
    // For INSERT INTO T (A, B) VALUES (1, DEFAULT), (2, 3) the builder is handed the types of A
    // and B, so the type of B is known when the DEFAULT is met. Any other source goes through the
    // general relational builder without them. The table and columns are still owned here at this
    // point; they are moved away only in the next statement.
    Support::AutoPtr<AERelationalExpr> query = AEIsNodeOfType(values, PS_NT_TABLE_VALUE_LIST)
        ? AETableConstructorListBuilder(&sourceScope, TargetTypes(table.Get(), columns.Get())).Build(values)
        : AERelationalExprBuilder(&sourceScope, true).Build(values);
    m_result = Support::AutoPtr<AEStatement>(new AEInsert(
        std::move(table), std::move(columns), std::move(query), GetDataEngine()->GetContext().Get()));
}

Support::AutoPtr<AEValueList> AEDmlStatementBuilder::BuildColumnList(PSParseNode* columnList,
                                                                     AEQueryScope* scope)
{
    Support::AutoPtr<AEValueList> columns(new AEValueList());
    if (AEIsAbsent(columnList))
    {
        return columns;
    }
    AEColumnBuilder builder(scope);
    for (unsigned i = 0; i < columnList->GetChildCount(); ++i)
    {
        PSParseNode* name = columnList->GetChild(i);
        // Only plain identifier nodes are accepted as target names; a null entry or another kind
        // of node is an invalid tree.
        if (nullptr == name || PS_DT_IDENTIFIER != name->GetDataType())
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        Support::SharedPtr<AEValueExpr> column = builder.Build(name);
        if (column.IsNull())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        // Appended in the order written, which TargetTypes relies on to match types to positions.
        columns->AddNode(column);
    }
    return columns;
}

void AEDmlStatementBuilder::BuildUpdate(PSNonTerminalParseNode* node)
{
    CheckReadOnly(GetDataEngine(), "UPDATE");
    // The node has three slots even without a WHERE: the table, the SET list and the condition.
    // Only the third may be absent, and BuildCondition handles that.
    if (3 != node->GetChildCount() || AEIsAbsent(node->GetChild(0)) || AEIsAbsent(node->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    AEQueryScope scope(GetDataEngine());
    PrepareScope(scope, DSIEXT_TABLE_OPEN_UPDATE);
    Support::AutoPtr<AETable> table = BuildTargetTable(node->GetChild(0), &scope);
    // Built while the scope is still in no clause; BuildCondition then switches it to WHERE.
    Support::AutoPtr<AESetClauseList> clauses = BuildSetClauseList(node->GetChild(1), &scope);
    Support::AutoPtr<AEBooleanExpr> condition = BuildCondition(node->GetChild(2), &scope);
    m_result = Support::AutoPtr<AEStatement>(
        new AESearchedUpdate(std::move(table), std::move(clauses), std::move(condition)));
}

Support::AutoPtr<AESetClauseList> AEDmlStatementBuilder::BuildSetClauseList(PSParseNode* setClauses,
                                                                            AEQueryScope* scope)
{
    // BuildUpdate has already refused an absent list; this also refuses one with no clauses.
    if (AEIsAbsent(setClauses) || 0 == setClauses->GetChildCount())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    Support::AutoPtr<AESetClauseList> clauses(new AESetClauseList());
    AEColumnBuilder columnBuilder(scope);
    AEValueExprBuilder valueBuilder(scope);
    for (unsigned i = 0; i < setClauses->GetChildCount(); ++i)
    {
        PSParseNode* clause = setClauses->GetChild(i);
        // The child count is checked before each access, so a clause with one child yields a
        // target and a null value and is refused below, not read past its end.
        PSParseNode* target =
            (nullptr != clause && clause->GetChildCount() > 0) ? clause->GetChild(0) : nullptr;
        PSParseNode* value =
            (nullptr != clause && clause->GetChildCount() > 1) ? clause->GetChild(1) : nullptr;
        if (nullptr == target || nullptr == value)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        Support::SharedPtr<AEValueExpr> column = columnBuilder.Build(target);
        // The left side must be a real column, since GetAsColumn is called on it below.
        if (column.IsNull() || AE_NT_COLUMN != column->GetNodeType())
        {
            throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(SOURCE_PATH, __LINE__));
        }
        // Resolved in the same scope as the target, so in SET A = A + 1 both names mean the target
        // table's column.
        Support::SharedPtr<AEValueExpr> newValue = valueBuilder.Build(value);
        clauses->AddNode(Support::SharedPtr<AESetClause>(
            new AESetClause(Support::SharedPtr<AEColumn>(column->GetAsColumn()), newValue)));
    }
    // Duplicates show only in the full list: SET A = 1, B = 2, A = 3 is refused here, after all
    // three clauses are built.
    clauses->Validate();
    return clauses;
}

void AEDmlStatementBuilder::BuildDelete(PSNonTerminalParseNode* node)
{
    CheckReadOnly(GetDataEngine(), "DELETE");
    // As with UPDATE, the WHERE slot is counted even when empty: DELETE FROM T still has two
    // children and gets AEBooleanTrue as its condition.
    if (2 != node->GetChildCount() || AEIsAbsent(node->GetChild(0)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    AEQueryScope scope(GetDataEngine());
    PrepareScope(scope, DSIEXT_TABLE_OPEN_UPDATE);
    Support::AutoPtr<AETable> table = BuildTargetTable(node->GetChild(0), &scope);
    Support::AutoPtr<AEBooleanExpr> condition = BuildCondition(node->GetChild(1), &scope);
    m_result = Support::AutoPtr<AEStatement>(new AESearchedDelete(std::move(table), std::move(condition)));
}

} // namespace SQLEngine
} // namespace Orvex
