#pragma once

#include "SQLEngine/DSIExt/DSIExtAbstractBooleanExprHandler.h"
#include "SQLEngine/DSIExt/DSIExtColumnRef.h"
#include "SQLEngine/SEComparisonType.h"

#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AELiteral;

// Reduces comparisons, IN lists and NULL predicates to base-table columns and literals (a literal
// under a unary minus arrives with its negated flag set); every other shape is refused.
class DSIExtSimpleBooleanExprHandler : public DSIExtAbstractBooleanExprHandler
{
public:
    // A literal and whether it stands under a unary minus.
    using LiteralValue = std::pair<AELiteral*, bool>;

    bool PassdownComparison(AEComparison* node) override;
    bool PassdownInPredicate(AEInPredicate* node) override;
    bool PassdownNot(AENot* node) override;
    bool PassdownNullPredicate(AENullPredicate* node) override;

    // column op literal; a literal written first arrives here with the operator mirrored.
    virtual bool PassdownSimpleComparison(
        const DSIExtColumnRef& column, AELiteral* literal, bool isNegated, SEComparisonType op) = 0;

    virtual bool PassdownSimpleColumnComparison(
        const DSIExtColumnRef& left, const DSIExtColumnRef& right, SEComparisonType op) = 0;

    // The values in the order written.
    virtual bool PassdownSimpleInPredicate(const DSIExtColumnRef& column, const std::vector<LiteralValue>& values) = 0;

    // True for IS NULL, false for IS NOT NULL.
    virtual bool PassdownSimpleNullPredicate(const DSIExtColumnRef& column, bool isNull) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
