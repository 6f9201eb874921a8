#pragma once

namespace Orvex {
namespace SQLEngine {

class ETNode;

// Every visited node class (without its "ET" prefix), in the visitor's order.
#define ET_VISITED_NODE_CLASSES(X)                                                                     \
    X(BookmarkSourceIntersection) X(BookmarkSourceUnion) X(Project) X(Select) X(RelationalCache)       \
    X(RelationalConvert) X(Aggregation) X(CrossJoin) X(Index) X(IndexBookmarkSource) X(IndexedResult)  \
    X(IndexedTable) X(Sort) X(SortedBookmarkSource) X(CachedTable) X(Table) X(TableConstructor) X(Top) \
    X(UnionAll) X(SetClause) X(SetClauseList) X(CreateIndexStatement) X(CreateTableStatement)          \
    X(DropIndexStatement) X(DropTableStatement) X(Insert) X(InsertDefaults) X(ProcedureCall) X(Query)  \
    X(SearchedDelete) X(SearchedUpdate) X(SeekConditionGenerator) X(ColumnRef) X(ValueList)            \
    X(BinaryArithmeticExpr) X(UnaryArithmeticExpr) X(Convert) X(Literal) X(And) X(BooleanTrue) X(Or)   \
    X(Not) X(Comparison) X(CharQuantifiedComparison) X(QuantifiedComparison) X(ExistsPredicate)        \
    X(InSQPredicate) X(InVLPredicate) X(LikePredicate) X(NullPredicate) X(FullOuterJoin)               \
    X(LeftOuterJoin) X(RightOuterJoin) X(IndexedInnerJoin) X(IndexedLeftOuterJoin)                     \
    X(IndexedRightOuterJoin) X(InnerJoin) X(SearchedCase) X(SearchedWhenClause) X(SimpleCase)          \
    X(SimpleWhenClause) X(SubQuery) X(ValueSubQuery) X(ScalarFn) X(DistinctMove) X(Default)            \
    X(DummyTable) X(Null) X(Parameter) X(AggregateFn) X(CountStarAggrFn) X(Procedure)

#define ET_DECLARE_NODE_CLASS(Name) class ET##Name;
ET_VISITED_NODE_CLASSES(ET_DECLARE_NODE_CLASS)
#undef ET_DECLARE_NODE_CLASS

// Double dispatch over the node classes: each node's AcceptVisitor calls the operation named after
// its class. Every operation falls through to DefaultVisit, which fails unless a visitor overrides it.
class ETNodeVisitor
{
public:
    virtual ~ETNodeVisitor() = default;

#define ET_DECLARE_VISIT(Name) virtual void Visit##Name(ET##Name* node);
    ET_VISITED_NODE_CLASSES(ET_DECLARE_VISIT)
#undef ET_DECLARE_VISIT

    // "InvalidOperation".
    virtual void DefaultVisit(ETNode* node);
};

} // namespace SQLEngine
} // namespace Orvex
