#pragma once

#include "SQLEngine/AEOptimizer/AEOptimizer.h"
#include "SQLEngine/AEOptimizer/JoinInfo.h"
#include "SQLEngine/AETree/Relational/AEJoinType.h"

#include <deque>
#include <set>

namespace Orvex {
namespace SQLEngine {

class AEAnd;
class AEBooleanExpr;
class AEInPredicate;
class AEJoin;
class AENamedRelationalExpr;
class AENode;
class AENot;
class AEOr;
class AERelationalExpr;
class DSIExtDataEngineContext;
class DSIExtPassdownInformation;

// Moves every predicate of a query as far down the relational tree as the relations it names
// allow, keeping outer joins' meaning, then turns selections over cross joins into inner joins.
// The optimized flag of the boolean nodes is its only memory: the walk ends when none is unmarked.
class AEFilterOptimizer : public AEOptimizer
{
public:
    using RelationMap = JoinInfo::RelationMap;

    // Both are borrowed.
    AEFilterOptimizer(DSIExtDataEngineContext* context, DSIExtPassdownInformation* passdownInfo);
    ~AEFilterOptimizer() override;

    void Optimize(AEStatement* statement) override;

private:
    void DoOptimize(AENode* node);
    void PushDownFilter(AEBooleanExpr* filter);
    void PushDownAnd(AEAnd* conjunction);
    void PushDownOr(AEOr* disjunction);
    void PushDownNot(AENot* negation);
    void PushDownInPredicate(AEInPredicate* predicate);
    void PushDownSimpleFilter(AEBooleanExpr* filter);
    void DoPushDownFilter(AEBooleanExpr* filter, const RelationMap& relations);
    bool ProcessJoinNode(AERelationalExpr* join);
    bool IsRelationalExprOfInterest(const AENamedRelationalExpr* relation);
    bool FoundAllRelationalExprsOfInterest();
    bool CanBePushed(const RelationMap& relations) const;
    void ClearJoinTracker();
    RelationMap ExtractRelExprsFromExpr(AENode* node);
    void ProcessOuterJoinCond(AEJoin* join, AEJoinType type, AEBooleanExpr* condition);
    void AddNamedRelExprsToBlacklist(AENode* node);
    void ApplyBlacklist(AEBooleanExpr* condition);
    bool FindBlacklistViolation(AEBooleanExpr* condition);
    void PostProcessAET(AEStatement* statement);

    // Used as a stack: the top record is the join being examined. Owns its records.
    std::deque<JoinInfo*> m_joinTracker;
    AENode* m_currentRoot = nullptr;
    std::set<const AENamedRelationalExpr*> m_blacklist;
    DSIExtDataEngineContext* m_context;
    DSIExtPassdownInformation* m_passdownInfo;
};

} // namespace SQLEngine
} // namespace Orvex
