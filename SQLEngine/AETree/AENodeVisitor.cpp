/*
 * Generates the default body of each visit operation from the class list in the header. A node's
 * AcceptVisitor reaches the operation for its class, which passes the node on to the virtual
 * DefaultVisit, so a visitor overrides just the operations it cares about, or DefaultVisit to
 * catch the rest. The node headers are needed although no member of a node is used: turning a
 * derived pointer into an AENode pointer requires the complete class. A class added to the list
 * therefore needs its header here too.
 */
#include "SQLEngine/AETree/AENodeVisitor.h"

#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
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
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEAlterTable.h"
#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AECreateView.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AEDropView.h"
#include "SQLEngine/AETree/Statement/AEGrant.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Statement/AEInsertDefaults.h"
#include "SQLEngine/AETree/Statement/AEProcedureCall.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AERevoke.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESetCatalog.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Statement/AESetSchema.h"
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

namespace Orvex {
namespace SQLEngine {

// For the entry And this yields VisitAnd(AEAnd* node), whose body calls DefaultVisit(node). The
// static type of the node is lost at that point, so an overriding DefaultVisit that treats kinds
// differently has to ask GetNodeType().
#define AE_DEFINE_VISIT(Name)                                                                          \
    void AENodeVisitor::Visit##Name(AE##Name* node)                                                    \
    {                                                                                                  \
        DefaultVisit(node);                                                                            \
    }
// Expands to one complete function definition per entry, which is why no semicolon follows. The
// declarations in the class come from the same list, so the two cannot drift apart.
AE_VISITED_NODE_CLASSES(AE_DEFINE_VISIT)
#undef AE_DEFINE_VISIT

void AENodeVisitor::DefaultVisit(AENode*)
{
    // Reached when a visitor meets a node class it has no operation for. Failing loudly keeps a
    // newly added class from being passed over in silence by visitors that were never taught about
    // it.
    SE_THROW_INVALID_OPR("DefaultVisit", "AETree/AENodeVisitor");
}

} // namespace SQLEngine
} // namespace Orvex
