#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class DSIExtAbstractBooleanExprHandler;

// Dispatches one offered condition to its handler's operation for the node kind. Kinds the
// dispatch does not cover fall to the visitor base, which fails.
class DSIExtBooleanExprPassdownVisitor : public AENodeVisitor
{
public:
    // The handler is borrowed.
    explicit DSIExtBooleanExprPassdownVisitor(DSIExtAbstractBooleanExprHandler* handler) : m_handler(handler) {}

    bool Passdown(AEBooleanExpr* expr);

    void VisitAnd(AEAnd* node) override;
    void VisitComparison(AEComparison* node) override;
    void VisitExistsPredicate(AEExistsPredicate* node) override;
    void VisitInPredicate(AEInPredicate* node) override;
    void VisitLikePredicate(AELikePredicate* node) override;
    void VisitNot(AENot* node) override;
    void VisitNullPredicate(AENullPredicate* node) override;
    void VisitOr(AEOr* node) override;
    void VisitQuantifiedComparison(AEQuantifiedComparison* node) override;

private:
    DSIExtAbstractBooleanExprHandler* m_handler;
    bool m_result = false;
};

} // namespace SQLEngine
} // namespace Orvex
