/*
 * Gives each visit operation the same default body: hand the node, as a plain ETNode, to
 * DefaultVisit. A node's AcceptVisitor picks the operation by class, and a visitor answers it by
 * overriding either that one operation or DefaultVisit for all the rest. With neither, the visit
 * ends in an InvalidOperation error, so a node class the visitor did not expect cannot pass
 * unnoticed. Nothing here descends into children; a visitor that wants the whole subtree must walk
 * it itself. The node headers are needed because turning a node class pointer into an ETNode
 * pointer requires the full class definition.
 */
#include "SQLEngine/ETree/ETNodeVisitor.h"

#include "SQLEngine/ETree/Boolean/ETAnd.h"
#include "SQLEngine/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/ETree/Boolean/ETNot.h"
#include "SQLEngine/ETree/Boolean/ETOr.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETSubQuery.h"
#include "SQLEngine/ETree/Relational/ETDummyTable.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Relational/ETTableConstructor.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "SQLEngine/ETree/Statement/ETQuery.h"
#include "SQLEngine/ETree/Value/ETBinaryArithmeticExpr.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETConvert.h"
#include "SQLEngine/ETree/Value/ETDefault.h"
#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "SQLEngine/ETree/Value/ETNull.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/ETree/Value/ETScalarFn.h"
#include "SQLEngine/ETree/Value/ETUnaryArithmeticExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/ETree/Relational/ETCachedTable.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"
#include "SQLEngine/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/ETree/ETBookmarkSourceIntersection.h"
#include "SQLEngine/ETree/ETBookmarkSourceUnion.h"
#include "SQLEngine/ETree/ETSortedBookmarkSource.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/Relational/ETIndexedResult.h"
#include "SQLEngine/ETree/Relational/ETIndexedInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETIndexedRightOuterJoin.h"
#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"
#include "SQLEngine/ETree/Statement/ETCreateIndexStatement.h"
#include "SQLEngine/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/ETree/Statement/ETDropIndexStatement.h"
#include "SQLEngine/ETree/Statement/ETDropTableStatement.h"
#include "SQLEngine/ETree/Statement/ETInsert.h"
#include "SQLEngine/ETree/Statement/ETInsertDefaults.h"
#include "SQLEngine/ETree/Statement/ETSearchedDelete.h"
#include "SQLEngine/ETree/Statement/ETSearchedUpdate.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "SQLEngine/ETree/Statement/ETSetClauseList.h"
#include "SQLEngine/ETree/Relational/ETIndex.h"
#include "SQLEngine/ETree/Relational/ETIndexBookmarkSource.h"
#include "SQLEngine/ETree/Relational/ETIndexedTable.h"
#include "SQLEngine/ETree/Aggregates/ETCountStarAggrFn.h"
#include "SQLEngine/ETree/Relational/ETAggregation.h"
#include "SQLEngine/ETree/Relational/ETDistinctMove.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "ETree/ETNodeVisitor";
}

// Every node class reaches DefaultVisit with the node.
#define ET_BUILT_NODE_CLASSES(X)  \
    X(And)                        \
    X(BooleanTrue)                \
    X(Not)                        \
    X(Or)                         \
    X(Parameter)                  \
    X(ProcedureCall)              \
    X(Query)                      \
    X(ColumnRef)                  \
    X(ValueList)                  \
    X(BinaryArithmeticExpr)       \
    X(UnaryArithmeticExpr)        \
    X(Literal)                    \
    X(ValueSubQuery)              \
    X(Default)                    \
    X(Null)                       \
    X(Procedure)                  \
    X(Project)                    \
    X(Select)                     \
    X(SubQuery)                   \
    X(RelationalCache)            \
    X(RelationalConvert)          \
    X(Convert)                    \
    X(Table)                      \
    X(TableConstructor)           \
    X(DummyTable)                 \
    X(ScalarFn)                   \
    X(CachedTable)                \
    X(Sort)                       \
    X(Top)                        \
    X(LikePredicate)              \
    X(SearchedCase)               \
    X(SearchedWhenClause)         \
    X(SimpleWhenClause)           \
    X(SimpleCase)                 \
    X(Comparison)                 \
    X(CharQuantifiedComparison)   \
    X(QuantifiedComparison)       \
    X(ExistsPredicate)            \
    X(InSQPredicate)              \
    X(InVLPredicate)              \
    X(NullPredicate)              \
    X(CrossJoin)                  \
    X(InnerJoin)                  \
    X(LeftOuterJoin)              \
    X(RightOuterJoin)             \
    X(FullOuterJoin)              \
    X(UnionAll)                   \
    X(BookmarkSourceIntersection) \
    X(BookmarkSourceUnion)        \
    X(SortedBookmarkSource)       \
    X(SeekConditionGenerator)     \
    X(IndexedResult)              \
    X(IndexedInnerJoin)           \
    X(IndexedLeftOuterJoin)       \
    X(IndexedRightOuterJoin)      \
    X(AggregateFn)                \
    X(SetClause)                  \
    X(SetClauseList)              \
    X(CreateIndexStatement)       \
    X(CreateTableStatement)       \
    X(DropIndexStatement)         \
    X(DropTableStatement)         \
    X(Insert)                     \
    X(InsertDefaults)             \
    X(SearchedDelete)             \
    X(SearchedUpdate)             \
    X(Index)                      \
    X(IndexBookmarkSource)        \
    X(IndexedTable)               \
    X(CountStarAggrFn)            \
    X(Aggregation)                \
    X(DistinctMove)

// Pastes the name into both the operation and the parameter type: And gives a VisitAnd that takes
// an ETAnd pointer and passes it to DefaultVisit. That call is virtual, so it reaches the concrete
// visitor's own DefaultVisit when there is one. The pointer converts to ETNode implicitly, so the
// compiler checks that a listed class derives from ETNode; with only the forward declaration from
// the visitor's header the expansion would not compile. The node is passed on without a null
// check.
#define ET_DEFINE_VISIT(Name)                                                                          \
    void ETNodeVisitor::Visit##Name(ET##Name* node)                                                    \
    {                                                                                                  \
        DefaultVisit(node);                                                                            \
    }
// Writes out one definition for each name in the list. The list must hold the same names as
// ET_VISITED_NODE_CLASSES in the header, though the order may differ. A name found only here
// defines a member the class never declared and does not compile; a name found only in the header
// leaves a virtual operation without a body, which normally shows up as a link error. A name
// listed twice is a redefinition. A new node class therefore goes into both lists, and its header
// among the includes above.
ET_BUILT_NODE_CLASSES(ET_DEFINE_VISIT)
#undef ET_DEFINE_VISIT

void ETNodeVisitor::DefaultVisit(ETNode*)
{
    // Reached when a visitor overrides neither the operation for the node's class nor
    // DefaultVisit. The error names DefaultVisit and not the node's class, so the class has to be
    // found from the tree being visited. An override that returns normally makes every operation
    // left alone a quiet fallback, which suits visitors that care about a few classes only.
    SE_THROW_INVALID_OPR("DefaultVisit", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
