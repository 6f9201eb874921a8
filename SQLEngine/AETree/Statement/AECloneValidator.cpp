/*
 * Walks a freshly copied tree and redirects its column references from the source's relations to
 * the copied ones. Relations record themselves in m_cloneMap under their origin, and the column
 * and proxy visits look up their old relation there, so a relation must be visited before anything
 * that refers to it. Columns that move are gathered in m_movedColumns and taken off the source's
 * lists together when the pass ends or throws. ValidateCopy wraps this for a whole statement and,
 * on failure, also withdraws the columns the pass never moved.
 */
#include "SQLEngine/AETree/Statement/AECloneValidator.h"

#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEIntersect.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SELogicErrorException.h"

#include <set>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Statement/AECloneValidator";
}

void AECloneValidator::Validate(AENode* node)
{
    try
    {
        Visit(node);
    }
    catch (...)
    {
        // Columns moved before the failure no longer point at the source, so
        // WithdrawUnrepointedColumns would not find them; their old entries have to go now, while
        // m_movedColumns still knows them.
        WithdrawMovedColumns();
        throw;
    }
    WithdrawMovedColumns();
}

void AECloneValidator::Visit(AENode* node)
{
    // The node calls back the Visit method for its own type, and that method decides whether and
    // in what order to descend.
    node->AcceptVisitor(*this);
}

void AECloneValidator::WithdrawMovedColumns()
{
    // Removing each column on its own would rescan a wide table's list once per column.
    for (auto& moved : m_movedColumns)
    {
        // The key is the source relation and the value holds the columns that left it, so each
        // source list is handled in a single call.
        moved.first->RemoveReferencedColumns(moved.second);
    }
    m_movedColumns.clear();
}

void AECloneValidator::CacheClone(AERelationalExpr* expr)
{
    // Only a copy has an origin; an expression without one cannot stand for anything and is
    // rejected as an invalid argument.
    AERelationalExpr* origin = expr->GetOrigin();
    if (!origin)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Keyed by the source because that is the pointer an unrepaired column still holds: if T2 was
    // copied from T1, the entry is T1 to T2, and a column holding T1 finds T2.
    m_cloneMap[origin] = expr;
}

void AECloneValidator::ValidateCopy(AENode* copy)
{
    try
    {
        // A new validator for each copy keeps the relations recorded for one copy from answering
        // lookups in another.
        AECloneValidator validator;
        validator.Validate(copy);
    }
    catch (...)
    {
        // Validate has already withdrawn the columns it moved, so only those still pointing
        // outside the copy remain to be dealt with.
        WithdrawUnrepointedColumns(copy);
        throw;
    }
}

void AECloneValidator::WithdrawUnrepointedColumns(AENode* copy)
{
    // A column whose relation lies outside the copy registered with the source when it was made.
    std::set<const AERelationalExpr*> ownRelations;
    // Columns are collected first and judged after the walk, since a column may be met before the
    // relation it belongs to.
    std::vector<AEColumn*> columns;
    AETreeWalker walker(copy);
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (node->IsRelationalExpr())
        {
            ownRelations.insert(node->GetAsRelationalExpr());
        }
        else if (AE_NT_COLUMN == node->GetNodeType())
        {
            columns.push_back(node->GetAsValueExpr()->GetAsColumn());
        }
    }
    std::map<AENamedRelationalExpr*, std::vector<AEColumn*>> withdrawn;
    for (AEColumn* column : columns)
    {
        AENamedRelationalExpr* relation = column->GetNamedRelationalExpr();
        // A column with no relation is registered nowhere, and one whose relation is in the copy
        // has already been moved. If a, b and c came from T1 and only a reached T2, then b and c
        // are grouped under T1 and leave it in one call.
        if (relation && 0 == ownRelations.count(relation))
        {
            withdrawn[relation].push_back(column);
        }
    }
    for (auto& relation : withdrawn)
    {
        relation.first->RemoveReferencedColumns(relation.second);
    }
}

// Visits the children in index order, which is what puts operands ahead of the conditions that
// read them; null children are skipped.
void AECloneValidator::VisitChildren(AENode* node)
{
    for (unsigned int i = 0; i < node->GetChildCount(); ++i)
    {
        if (AENode* child = node->GetChild(i))
        {
            Visit(child);
        }
    }
}

// Follows child 0 alone. Any other child stays as it was copied, so this suits only nodes whose
// remaining children refer to no relation.
void AECloneValidator::VisitOperand(AENode* node)
{
    if (AENode* operand = node->GetChild(0))
    {
        Visit(operand);
    }
}

// Uses find because operator[] would add a null entry for an unknown source. The line comes from
// the caller, so the error names the visit that failed and not this helper.
AERelationalExpr* AECloneValidator::FindClone(AERelationalExpr* source, int line) const
{
    auto found = m_cloneMap.find(source);
    if (found == m_cloneMap.end())
    {
        throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(SOURCE_PATH, line));
    }
    return found->second;
}

// Nodes whose children are validated in their own order: operands before conditions and lists,
// so the relations a condition or list reads are recorded by the time its columns are reached.
#define AE_VALIDATE_CHILDREN(Name)                                                                     \
    void AECloneValidator::Visit##Name(AE##Name* node) { VisitChildren(node); }
// Each use defines one method: And gives VisitAnd(AEAnd* node). A relation that columns or proxies
// point at does not belong in this list, because nothing here calls CacheClone and later lookups
// of it would throw.
AE_VALIDATE_CHILDREN(And)
AE_VALIDATE_CHILDREN(Comparison)
AE_VALIDATE_CHILDREN(ExistsPredicate)
AE_VALIDATE_CHILDREN(InPredicate)
AE_VALIDATE_CHILDREN(LikePredicate)
AE_VALIDATE_CHILDREN(Not)
AE_VALIDATE_CHILDREN(NullPredicate)
AE_VALIDATE_CHILDREN(Or)
AE_VALIDATE_CHILDREN(QuantifiedComparison)
AE_VALIDATE_CHILDREN(CrossJoin)
AE_VALIDATE_CHILDREN(Join)
AE_VALIDATE_CHILDREN(Project)
AE_VALIDATE_CHILDREN(Select)
AE_VALIDATE_CHILDREN(Insert)
AE_VALIDATE_CHILDREN(Procedure)
AE_VALIDATE_CHILDREN(ProcedureCall)
AE_VALIDATE_CHILDREN(Query)
AE_VALIDATE_CHILDREN(SearchedDelete)
AE_VALIDATE_CHILDREN(SearchedUpdate)
AE_VALIDATE_CHILDREN(SetClause)
AE_VALIDATE_CHILDREN(SetClauseList)
AE_VALIDATE_CHILDREN(Add)
AE_VALIDATE_CHILDREN(AggrFunction)
AE_VALIDATE_CHILDREN(Divide)
AE_VALIDATE_CHILDREN(Multiply)
AE_VALIDATE_CHILDREN(Negate)
AE_VALIDATE_CHILDREN(Rename)
AE_VALIDATE_CHILDREN(ScalarFn)
AE_VALIDATE_CHILDREN(SearchedCase)
AE_VALIDATE_CHILDREN(SearchedWhenClause)
AE_VALIDATE_CHILDREN(SimpleCase)
AE_VALIDATE_CHILDREN(SimpleWhenClause)
AE_VALIDATE_CHILDREN(Subtract)
AE_VALIDATE_CHILDREN(ValueSubQuery)
AE_VALIDATE_CHILDREN(ValueList)
#undef AE_VALIDATE_CHILDREN

// A sort's keys, a TOP's count and a top-N sort's row count hold no column references.
#define AE_VALIDATE_OPERAND(Name)                                                                      \
    void AECloneValidator::Visit##Name(AE##Name* node) { VisitOperand(node); }
AE_VALIDATE_OPERAND(Distinct)
AE_VALIDATE_OPERAND(Sort)
AE_VALIDATE_OPERAND(Top)
AE_VALIDATE_OPERAND(TopNSort)
#undef AE_VALIDATE_OPERAND

// Leaves that point at no relation.
#define AE_VALIDATE_NOTHING(Name)                                                                      \
    void AECloneValidator::Visit##Name(AE##Name*) {}
AE_VALIDATE_NOTHING(BooleanTrue)
AE_VALIDATE_NOTHING(DummyTable)
AE_VALIDATE_NOTHING(CountStarAggrFunction)
AE_VALIDATE_NOTHING(Default)
AE_VALIDATE_NOTHING(Literal)
AE_VALIDATE_NOTHING(IntervalLiteral)
AE_VALIDATE_NOTHING(Null)
AE_VALIDATE_NOTHING(Parameter)
#undef AE_VALIDATE_NOTHING

// Relations proxies point at record themselves before their subtree.
#define AE_VALIDATE_RECORDED_FIRST(Name)                                                               \
    void AECloneValidator::Visit##Name(AE##Name* node)                                                 \
    {                                                                                                  \
        CacheClone(node);                                                                              \
        VisitChildren(node);                                                                           \
    }
AE_VALIDATE_RECORDED_FIRST(Aggregate)
AE_VALIDATE_RECORDED_FIRST(TableConstructor)
AE_VALIDATE_RECORDED_FIRST(Union)
#undef AE_VALIDATE_RECORDED_FIRST

void AECloneValidator::VisitTable(AETable* node)
{
    // The copy's list fills as its own columns are pointed at it, each once; the source's columns
    // stay the source's.
    CacheClone(node);
}

// Unlike the relations recorded first, a subquery is recorded after its subtree: columns inside it
// resolve against the relations within, and the subquery itself can be found only by what is
// visited later.
void AECloneValidator::VisitSubQuery(AESubQuery* node)
{
    VisitChildren(node);
    CacheClone(node);
}

// The exception passes through Validate, which withdraws the columns already moved before it goes
// on to the caller.
void AECloneValidator::VisitExcept(AEExcept*)
{
    SE_THROW_INVALID_OPR("VisitExcept", SOURCE_PATH);
}

// Refused in the same way as EXCEPT, whatever the operands are.
void AECloneValidator::VisitIntersect(AEIntersect*)
{
    SE_THROW_INVALID_OPR("VisitIntersect", SOURCE_PATH);
}

void AECloneValidator::VisitColumn(AEColumn* node)
{
    AENamedRelationalExpr* relation = node->GetNamedRelationalExpr();
    // A column without a relation has nothing to be looked up by, so the tree is reported as
    // invalid.
    if (!relation)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
    // Throws when the column's relation was not recorded earlier in this pass, which includes a
    // relation outside the copied tree.
    AENamedRelationalExpr* clone = FindClone(relation, __LINE__)->GetAsNamedRelationalExpr();
    // Registering returns the relation the column had before, which becomes the key: a column
    // moved from T1 to T2 is filed under T1. Its removal from T1 waits until WithdrawMovedColumns.
    m_movedColumns[node->RegisterWithNamedRelationalExpr(clone)].push_back(node);
}

void AECloneValidator::VisitProxyColumn(AEProxyColumn* node)
{
    if (!node->m_relation)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(SOURCE_PATH, __LINE__));
    }
    // A proxy only holds a pointer, so nothing is filed in m_movedColumns. The lookup needs the
    // source pointer, so a proxy already redirected must not be visited again.
    node->m_relation = FindClone(node->m_relation, __LINE__);
}

} // namespace SQLEngine
} // namespace Orvex
