#pragma once

#include "SQLEngine/AETree/AENodeVisitor.h"

#include <map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AEColumn;
class AENamedRelationalExpr;
class AENode;
class AERelationalExpr;

// Repairs a fresh copy of a tree: copied columns and proxies still point at the source's
// relations, so it learns which copied relation stands for which source relation and points each
// of them at the copy's own. EXCEPT and INTERSECT cannot be copied this way and are refused.
// Made for one copy, used once.
class AECloneValidator : private AENodeVisitor
{
public:
    AECloneValidator() = default;

    // Validates the node and, through the visits, its subtree. The moved columns leave the source's
    // lists at the end, also when validation fails, one pass per source relation.
    void Validate(AENode* node);

    // Records the expression as the copy of its origin; a later copy of the same origin replaces it.
    void CacheClone(AERelationalExpr* expr);

    // What a statement's Clone runs on its new copy. A copy that fails is repaired no further: its
    // columns still registered with the source's relations are withdrawn from them, so the source is
    // left as it was and nothing keeps the failed copy's columns alive; the error goes on.
    static void ValidateCopy(AENode* copy);

private:
    AECloneValidator(const AECloneValidator&) = delete;
    AECloneValidator& operator=(const AECloneValidator&) = delete;

    void Visit(AENode* node);
    void VisitChildren(AENode* node);
    void VisitOperand(AENode* node);
    // The copy standing for a source relation; "LogicError" when none was recorded.
    AERelationalExpr* FindClone(AERelationalExpr* source, int line) const;
    static void WithdrawUnrepointedColumns(AENode* copy);
    void WithdrawMovedColumns();

    void VisitAnd(AEAnd* node) override;
    void VisitBooleanTrue(AEBooleanTrue* node) override;
    void VisitComparison(AEComparison* node) override;
    void VisitExistsPredicate(AEExistsPredicate* node) override;
    void VisitInPredicate(AEInPredicate* node) override;
    void VisitLikePredicate(AELikePredicate* node) override;
    void VisitNot(AENot* node) override;
    void VisitNullPredicate(AENullPredicate* node) override;
    void VisitOr(AEOr* node) override;
    void VisitQuantifiedComparison(AEQuantifiedComparison* node) override;
    void VisitAggregate(AEAggregate* node) override;
    void VisitCrossJoin(AECrossJoin* node) override;
    void VisitDistinct(AEDistinct* node) override;
    void VisitDummyTable(AEDummyTable* node) override;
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
    void VisitInsert(AEInsert* node) override;
    void VisitProcedure(AEProcedure* node) override;
    void VisitQuery(AEQuery* node) override;
    void VisitSearchedDelete(AESearchedDelete* node) override;
    void VisitSearchedUpdate(AESearchedUpdate* node) override;
    void VisitSetClause(AESetClause* node) override;
    void VisitSetClauseList(AESetClauseList* node) override;
    void VisitAdd(AEAdd* node) override;
    void VisitAggrFunction(AEAggrFunction* node) override;
    void VisitColumn(AEColumn* node) override;
    void VisitCountStarAggrFunction(AECountStarAggrFunction* node) override;
    void VisitDefault(AEDefault* node) override;
    void VisitDivide(AEDivide* node) override;
    void VisitLiteral(AELiteral* node) override;
    void VisitIntervalLiteral(AEIntervalLiteral* node) override;
    void VisitMultiply(AEMultiply* node) override;
    void VisitNegate(AENegate* node) override;
    void VisitNull(AENull* node) override;
    void VisitParameter(AEParameter* node) override;
    void VisitProcedureCall(AEProcedureCall* node) override;
    void VisitProxyColumn(AEProxyColumn* node) override;
    void VisitRename(AERename* node) override;
    void VisitScalarFn(AEScalarFn* node) override;
    void VisitSearchedCase(AESearchedCase* node) override;
    void VisitSearchedWhenClause(AESearchedWhenClause* node) override;
    void VisitSimpleCase(AESimpleCase* node) override;
    void VisitSimpleWhenClause(AESimpleWhenClause* node) override;
    void VisitSubtract(AESubtract* node) override;
    void VisitValueSubQuery(AEValueSubQuery* node) override;
    void VisitValueList(AEValueList* node) override;
    void VisitSort(AESort* node) override;

    // Source relation to the copy that stands for it; neither owned.
    std::map<AERelationalExpr*, AERelationalExpr*> m_cloneMap;
    // Source relation to the columns re-pointed away from it, still listed there.
    std::map<AENamedRelationalExpr*, std::vector<AEColumn*>> m_movedColumns;
};

} // namespace SQLEngine
} // namespace Orvex
