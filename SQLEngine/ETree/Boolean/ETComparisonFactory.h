#pragma once

#include "SQLEngine/ETree/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETValueExpr.h"
#include "SQLEngine/SEComparisonType.h"
#include "SQLEngine/SEQuantifierType.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace DSI {
struct DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class ETComparison;
class ETRelationalExpr;
class ICollatorFactory;
class IFunctorFactory;

// Turns a comparison into an execution-tree predicate whose class fixes the value type of the
// operands' common type and the operator, so that evaluation never tests either. Stateless.
class ETComparisonFactory
{
public:
    // The data source's comparison when its functor factory offers one, otherwise the typed or
    // character comparison of the common type. The collator of a character comparison comes from
    // the collator factory for the column's collating sequence and the type's encoding; the last
    // argument is the data engine's empty-string-is-NULL setting. The caller owns the new, unopened
    // node. "InvalidArgument" for a missing operand, type or factory, "InvalidOperation" for the
    // binary types, "InvalidSqlDataType" for other types that do not compare; after any failure the
    // operands' reference counts are as before.
    static ETBooleanExpr* MakeNewComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
        const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left,
        Support::SharedPtr<ETValueExpr> right, IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory,
        bool emptyStringIsNull);

    // A comparison evaluated by the functor factory's functor, or null when it offers none.
    // The last argument is not used.
    static ETComparison* MakeNewCustomComparison(SEComparisonType op, Support::SqlTypeMetadata* type,
        const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left,
        Support::SharedPtr<ETValueExpr> right, IFunctorFactory* functorFactory, ICollatorFactory* collatorFactory,
        bool emptyStringIsNull);

    // value op ANY (quantifier 1) or ALL (every other quantifier) over the one column of a subquery,
    // typed or character by the common type. The subquery passes to the node, and is deleted on
    // any failure; the rest is as for MakeNewComparison. A character node refuses a missing
    // collator with "InvalidArgument".
    static ETBooleanExpr* MakeNewQuantifiedComparison(SEQuantifierType quantifier, SEComparisonType op,
        Support::SqlTypeMetadata* type, const DSI::DSIColumnMetadata& column, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, ICollatorFactory* collatorFactory, bool emptyStringIsNull);

    // value IN (subquery): the data source's equality functor when its functor factory offers one,
    // for any type, otherwise the typed or character IN node. The collator factory comes before
    // the functor factory here. Failures as for MakeNewQuantifiedComparison.
    static ETBooleanExpr* MakeNewInPredicate(Support::SqlTypeMetadata* type, const DSI::DSIColumnMetadata& column,
        Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery,
        ICollatorFactory* collatorFactory, IFunctorFactory* functorFactory, bool emptyStringIsNull);
};

} // namespace SQLEngine
} // namespace Orvex
