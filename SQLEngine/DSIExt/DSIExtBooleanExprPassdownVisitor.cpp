/*
 * Turns a condition's node kind into a handler call by double dispatch, carrying the answer back
 * in a member because visit methods return nothing.
 */
#include "SQLEngine/DSIExt/DSIExtBooleanExprPassdownVisitor.h"

#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/DSIExt/DSIExtAbstractBooleanExprHandler.h"

namespace Orvex {
namespace SQLEngine {

bool DSIExtBooleanExprPassdownVisitor::Passdown(AEBooleanExpr* expr)
{
    // Cleared first so that an earlier acceptance cannot leak into this offer.
    m_result = false;
    expr->AcceptVisitor(*this);
    return m_result;
}

// One name builds the visit method, node type and handler operation: And gives VisitAnd(AEAnd*)
// calling PassdownAnd. All three must exist for a new kind.
#define DSIEXT_DEFINE_PASSDOWN_VISIT(Name)                                     \
    void DSIExtBooleanExprPassdownVisitor::Visit##Name(AE##Name* node)         \
    {                                                                          \
        m_result = m_handler->Passdown##Name(node);                            \
    }

DSIEXT_DEFINE_PASSDOWN_VISIT(And)
DSIEXT_DEFINE_PASSDOWN_VISIT(Comparison)
DSIEXT_DEFINE_PASSDOWN_VISIT(ExistsPredicate)
DSIEXT_DEFINE_PASSDOWN_VISIT(InPredicate)
DSIEXT_DEFINE_PASSDOWN_VISIT(LikePredicate)
DSIEXT_DEFINE_PASSDOWN_VISIT(Not)
DSIEXT_DEFINE_PASSDOWN_VISIT(NullPredicate)
DSIEXT_DEFINE_PASSDOWN_VISIT(Or)
DSIEXT_DEFINE_PASSDOWN_VISIT(QuantifiedComparison)

#undef DSIEXT_DEFINE_PASSDOWN_VISIT

} // namespace SQLEngine
} // namespace Orvex
