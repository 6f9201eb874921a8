/*
 * Passes an offered condition through a visitor that calls back into this handler's operation for
 * the node kind. The operations here are the defaults, each answering false.
 */
#include "SQLEngine/DSIExt/DSIExtAbstractBooleanExprHandler.h"

#include "SQLEngine/DSIExt/DSIExtBooleanExprPassdownVisitor.h"

namespace Orvex {
namespace SQLEngine {

bool DSIExtAbstractBooleanExprHandler::Passdown(AEBooleanExpr* expr)
{
    // The visitor borrows this handler and lives for one call, so nothing is carried from one
    // offer to the next.
    DSIExtBooleanExprPassdownVisitor visitor(this);
    return visitor.Passdown(expr);
}

// Refuses the whole AND; its operands are not offered separately from here.
bool DSIExtAbstractBooleanExprHandler::PassdownAnd(AEAnd*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownComparison(AEComparison*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownExistsPredicate(AEExistsPredicate*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownInPredicate(AEInPredicate*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownLikePredicate(AELikePredicate*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownNot(AENot*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownNullPredicate(AENullPredicate*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownOr(AEOr*)
{
    return false;
}

bool DSIExtAbstractBooleanExprHandler::PassdownQuantifiedComparison(AEQuantifiedComparison*)
{
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
