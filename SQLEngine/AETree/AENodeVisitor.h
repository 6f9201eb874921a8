#pragma once

namespace Orvex {
namespace SQLEngine {

class AENode;

// Every visited node class, one per node type, in the visitor's order: boolean nodes, relational
// nodes, statements and set clauses, then value nodes, procedure call, value list and sort.
#define AE_VISITED_NODE_CLASSES(X)                                                                     \
    X(And) X(BooleanTrue) X(Comparison) X(ExistsPredicate) X(InPredicate) X(LikePredicate) X(Not)      \
    X(NullPredicate) X(Or) X(QuantifiedComparison)                                                     \
    X(Aggregate) X(CrossJoin) X(Distinct) X(DummyTable) X(Except) X(Intersect) X(Join) X(Project)      \
    X(Select) X(SubQuery) X(Table) X(TableConstructor) X(Top) X(TopNSort) X(Union)                     \
    X(AlterTable) X(CreateIndex) X(CreateTable) X(CreateView) X(DropIndex) X(DropTable) X(DropView)    \
    X(Grant) X(Insert) X(InsertDefaults) X(Procedure) X(Query) X(Revoke) X(SearchedDelete)             \
    X(SearchedUpdate) X(SetClause) X(SetClauseList) X(SetCatalog) X(SetSchema)                         \
    X(Add) X(AggrFunction) X(Column) X(CountStarAggrFunction) X(Default) X(Divide) X(Literal)          \
    X(IntervalLiteral) X(Multiply) X(Negate) X(Null) X(Parameter) X(ProcedureCall) X(ProxyColumn)      \
    X(Rename) X(ScalarFn) X(SearchedCase) X(SearchedWhenClause) X(SimpleCase) X(SimpleWhenClause)      \
    X(Subtract) X(ValueSubQuery) X(ValueList) X(Sort)

#define AE_DECLARE_NODE_CLASS(Name) class AE##Name;
AE_VISITED_NODE_CLASSES(AE_DECLARE_NODE_CLASS)
#undef AE_DECLARE_NODE_CLASS

// Double dispatch over the node classes: each node's AcceptVisitor calls the operation named after
// its class. Every operation falls through to DefaultVisit, which fails unless a visitor overrides it.
class AENodeVisitor
{
public:
    virtual ~AENodeVisitor() = default;

#define AE_DECLARE_VISIT(Name) virtual void Visit##Name(AE##Name* node);
    AE_VISITED_NODE_CLASSES(AE_DECLARE_VISIT)
#undef AE_DECLARE_VISIT

    virtual void DefaultVisit(AENode* node);
};

} // namespace SQLEngine
} // namespace Orvex
