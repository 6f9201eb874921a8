#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AERelationalExpr;
class DSIExtOperationHandlerFactory;

// Hands a relational node's operands down first, then offers the node itself when its input
// has become one data-engine table. Kinds without a visit of their own fail in the visitor base.
class AERelationalExprHandler : public AENodeVisitor
{
public:
    // The factory is borrowed.
    explicit AERelationalExprHandler(DSIExtOperationHandlerFactory* factory) : m_factory(factory) {}

    // The node's replacement, or null when it stays.
    Support::AutoPtr<AERelationalExpr> Passdown(AERelationalExpr* node);

    void VisitAggregate(AEAggregate* node) override;
    void VisitCrossJoin(AECrossJoin* node) override;
    void VisitDistinct(AEDistinct* node) override;
    void VisitExcept(AEExcept* node) override;
    void VisitIntersect(AEIntersect* node) override;
    void VisitJoin(AEJoin* node) override;
    void VisitProject(AEProject* node) override;
    void VisitSelect(AESelect* node) override;
    void VisitSubQuery(AESubQuery* node) override;
    void VisitTable(AETable* node) override;
    void VisitTableConstructor(AETableConstructor* node) override;
    void VisitTop(AETop* node) override;
    void VisitTopNSort(AETopNSort* node) override;
    void VisitUnion(AEUnion* node) override;
    void VisitSort(AESort* node) override;

private:
    DSIExtOperationHandlerFactory* m_factory;
    Support::AutoPtr<AERelationalExpr> m_result;
};

} // namespace SQLEngine
} // namespace Orvex
