#pragma once

#include "SQLEngine/DSIExt/IBooleanExprHandler.h"

namespace Orvex {
namespace SQLEngine {

class AEAnd;
class AEComparison;
class AEExistsPredicate;
class AEInPredicate;
class AELikePredicate;
class AENot;
class AENullPredicate;
class AEOr;
class AEQuantifiedComparison;

// Hands an offered condition to the operation for its node kind, without descending: an AND or an
// OR arrives whole. Every kind is refused unless a data engine overrides its operation.
class DSIExtAbstractBooleanExprHandler : public IBooleanExprHandler
{
public:
    bool Passdown(AEBooleanExpr* expr) override;

    virtual bool PassdownAnd(AEAnd* node);
    virtual bool PassdownComparison(AEComparison* node);
    virtual bool PassdownExistsPredicate(AEExistsPredicate* node);
    virtual bool PassdownInPredicate(AEInPredicate* node);
    virtual bool PassdownLikePredicate(AELikePredicate* node);
    virtual bool PassdownNot(AENot* node);
    virtual bool PassdownNullPredicate(AENullPredicate* node);
    virtual bool PassdownOr(AEOr* node);
    virtual bool PassdownQuantifiedComparison(AEQuantifiedComparison* node);
};

} // namespace SQLEngine
} // namespace Orvex
