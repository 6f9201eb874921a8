/*
 * Turns conditions on one relation into predicates that a seek on a single column can use.
 * ExtractIndexablePredicates sorts the conditions by node type: null tests and equalities yield a
 * predicate at once, while inequalities wait in two maps, keyed by column number, for a bound from
 * the opposite side. Bounds still waiting after the last condition become ranges open at one end.
 * A condition of unsuitable shape or type is passed over without an error, so the output may cover
 * only part of the input.
 */
#include "SQLEngine/Indexes/AEIndexUtilities.h"

#include "DSI/IColumn.h"
#include "SQLEngine/AEOptimizer/AETreeSearcher.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Indexes/AEEqualityPredicate.h"
#include "SQLEngine/Indexes/AERangePredicate.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>

#include <map>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INDEX_SOURCE_PATH = "Indexes/AEIndexUtilities";

using BoundMap = std::map<std::uint16_t, RangePredicateEndpoint>;

// The one value of a row; a longer row compares as a whole, which no single-column seek expresses.
AEValueExpr* SoleElement(AEValueList* row)
{
    if (!row || 1 != row->GetChildCount())
    {
        return nullptr;
    }
    return row->GetChild(0)->GetAsValueExpr();
}

// The column number when value is a plain column of relation.
bool ColumnOf(AERelationalExpr* relation, AEValueExpr* value, std::uint16_t& column)
{
    // A column can appear as a direct reference or through a proxy, and each stores its relation
    // differently. Both must point to this very relation object; otherwise the result is false and
    // column stays unset.
    if (AE_NT_COLUMN == value->GetNodeType())
    {
        AEColumn* reference = value->GetAsColumn();
        if (static_cast<AERelationalExpr*>(reference->GetNamedRelationalExpr()) == relation)
        {
            column = reference->GetColumnNum();
            return true;
        }
    }
    else if (AE_NT_PROXY_COLUMN == value->GetNodeType())
    {
        AEProxyColumn* proxy = value->GetAsProxyColumn();
        if (proxy->m_relation == relation)
        {
            column = proxy->m_columnNumber;
            return true;
        }
    }
    return false;
}

// The predicate records condition, the outermost node, rather than the null test itself. For a
// negated test that is the NOT, so the predicate stands for the whole condition.
void ProcessNullPredicate(AERelationalExpr* relation, AEBooleanExpr* condition, AENullPredicate* predicate,
    IndexablePredicateType type, Support::AutoVector<AEIndexablePredicate>& predicates)
{
    AEValueExpr* tested = SoleElement(predicate->GetOperand());
    std::uint16_t column = 0;
    if (tested && ColumnOf(relation, tested, column))
    {
        predicates.push_back(new AEIndexablePredicate(type, condition, relation, column));
    }
}

// Swapping the operands reverses the direction but keeps inclusiveness: 5 <= c becomes c >= 5.
SEComparisonType Mirrored(SEComparisonType op)
{
    switch (op)
    {
        case SE_COMP_GREATER_THAN: return SE_COMP_LESS_THAN;
        case SE_COMP_GREATER_THAN_OR_EQUAL: return SE_COMP_LESS_THAN_OR_EQUAL;
        case SE_COMP_LESS_THAN: return SE_COMP_GREATER_THAN;
        case SE_COMP_LESS_THAN_OR_EQUAL: return SE_COMP_GREATER_THAN_OR_EQUAL;
        default: SE_THROW_INVALID_ARG(INDEX_SOURCE_PATH);
    }
}

// Pairs a bound with one waiting on the other side of the same column, or leaves it waiting. For c
// > 3 followed by c < 10, the first is stored in lower; the second finds it there, emits the range
// 3 to 10 and removes it. A further bound on c then starts afresh.
void ProcessInequality(AERelationalExpr* relation, AEComparison* comparison, std::uint16_t column, AEValueExpr* value,
    bool columnOnRight, BoundMap& lower, BoundMap& upper, Support::AutoVector<AEIndexablePredicate>& predicates)
{
    // From here on the operator reads as if the column stood on the left.
    const SEComparisonType op = columnOnRight ? Mirrored(comparison->GetComparisonOp()) : comparison->GetComparisonOp();
    if (!value)
    {
        SE_THROW_INVALID_ARG(INDEX_SOURCE_PATH);
    }
    RangePredicateEndpoint endpoint;
    endpoint.m_booleanExpr = comparison;
    endpoint.m_value = value;
    endpoint.m_isInclusive = SE_COMP_GREATER_THAN_OR_EQUAL == op || SE_COMP_LESS_THAN_OR_EQUAL == op;

    const bool isLower = SE_COMP_GREATER_THAN == op || SE_COMP_GREATER_THAN_OR_EQUAL == op;
    const bool isUpper = SE_COMP_LESS_THAN == op || SE_COMP_LESS_THAN_OR_EQUAL == op;
    if (!isLower && !isUpper)
    {
        SE_THROW_INVALID_OPR("ProcessInequality", INDEX_SOURCE_PATH);
    }
    BoundMap& waiting = isLower ? upper : lower;
    BoundMap& own = isLower ? lower : upper;
    auto other = waiting.find(column);
    if (other != waiting.end())
    {
        const RangePredicateEndpoint* minimum = isLower ? &endpoint : &other->second;
        const RangePredicateEndpoint* maximum = isLower ? &other->second : &endpoint;
        predicates.push_back(new AERangePredicate(relation, column, minimum, maximum));
        // Erased only after the range is constructed, because one of the two endpoint pointers
        // refers to this entry. Removing it also keeps the bound from being emitted again at the
        // end.
        waiting.erase(other);
        return;
    }
    // The first bound of a side wins; a later one covers nothing.
    own.emplace(column, endpoint);
}

void ProcessComparison(AERelationalExpr* relation, AEComparison* comparison, BoundMap& lower, BoundMap& upper,
    Support::AutoVector<AEIndexablePredicate>& predicates)
{
    // Everything except one value is not a single contiguous range, so it yields no predicate.
    if (SE_COMP_NOT_EQUAL == comparison->GetComparisonOp())
    {
        return;
    }
    AEValueExpr* left = SoleElement(comparison->GetLeftOperand());
    AEValueExpr* right = SoleElement(comparison->GetRightOperand());
    if (!left || !right)
    {
        return;
    }
    const bool leftRefers = AETreeSearcher::IsRelationReferencedInSubTree(relation, left);
    const bool rightRefers = AETreeSearcher::IsRelationReferencedInSubTree(relation, right);
    // Exactly one side may mention the relation. With c = c + 1 the comparison value would depend
    // on the row being sought, and with 1 = 2 there is no column to seek on.
    if (leftRefers == rightRefers)
    {
        return;
    }
    std::uint16_t column = 0;
    // The referring side must be the bare column: c + 1 = 5 mentions the relation but yields
    // nothing.
    if (!ColumnOf(relation, leftRefers ? left : right, column))
    {
        return;
    }
    AEValueExpr* value = leftRefers ? right : left;
    // The order of arguments matters: the value's type comes first, then the column's, and the
    // rules are not symmetric.
    if (!AEIndexUtilities::IsSupportedConversionForIndexing(
            *value->GetMetadata(), *relation->GetColumn(column)->GetMetadata()))
    {
        return;
    }
    switch (comparison->GetComparisonOp())
    {
        case SE_COMP_EQUAL:
            // Equalities bypass the bound maps, so c = 5 neither pairs with nor replaces an
            // inequality on c.
            predicates.push_back(new AEEqualityPredicate(comparison, relation, column, value));
            break;
        case SE_COMP_GREATER_THAN:
        case SE_COMP_GREATER_THAN_OR_EQUAL:
        case SE_COMP_LESS_THAN:
        case SE_COMP_LESS_THAN_OR_EQUAL:
            ProcessInequality(relation, comparison, column, value, rightRefers, lower, upper, predicates);
            break;
        default: SE_THROW_INVALID_OPR("ProcessComparison", INDEX_SOURCE_PATH);
    }
}

} // namespace

void AEIndexUtilities::ExtractIndexablePredicates(AERelationalExpr* relation,
    const std::vector<AEBooleanExpr*>& conditions, Support::AutoVector<AEIndexablePredicate>& predicates)
{
    // Both maps live for this call only, so bounds pair up only within one list of conditions.
    BoundMap lower;
    BoundMap upper;
    for (AEBooleanExpr* condition : conditions)
    {
        if (!condition)
        {
            SE_THROW_INVALID_ARG(INDEX_SOURCE_PATH);
        }
        switch (condition->GetNodeType())
        {
            case AE_NT_NULL_PREDICATE:
                ProcessNullPredicate(
                    relation, condition, condition->GetAsNullPredicate(), INDEXABLE_IS_NULL, predicates);
                break;
            case AE_NT_NOT:
            {
                AEBooleanExpr* operand = condition->GetAsNot()->GetOperand();
                // Only a negated null test is used; NOT over a comparison, such as NOT (c = 5), is
                // skipped.
                if (operand && AE_NT_NULL_PREDICATE == operand->GetNodeType())
                {
                    ProcessNullPredicate(
                        relation, condition, operand->GetAsNullPredicate(), INDEXABLE_IS_NOT_NULL, predicates);
                }
                break;
            }
            case AE_NT_COMPARISON:
                ProcessComparison(relation, condition->GetAsComparison(), lower, upper, predicates);
                break;
            default: break;
        }
    }
    for (const auto& entry : lower)
    {
        // A column cannot wait on both sides, since ProcessInequality pairs the second bound and
        // erases the first. Finding both means that rule was broken.
        if (upper.count(entry.first))
        {
            SE_THROW_INVALID_OPR("ExtractIndexablePredicates", INDEX_SOURCE_PATH);
        }
        predicates.push_back(new AERangePredicate(relation, entry.first, &entry.second, nullptr));
    }
    // No check is needed here, as the loop above has already ruled out a column present in both
    // maps. Each loop emits in ascending column number, the order of the map.
    for (const auto& entry : upper)
    {
        predicates.push_back(new AERangePredicate(relation, entry.first, nullptr, &entry.second));
    }
}

bool AEIndexUtilities::IsSupportedConversionForIndexing(
    Support::SqlTypeMetadata& valueType, Support::SqlTypeMetadata& columnType)
{
    Support::SqlDataTypeUtilities* types = Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    const short value = valueType.GetSqlType();
    const short column = columnType.GetSqlType();
    // A column with a nonzero user data type is refused whatever the value's type.
    if (0 != columnType.GetUserDataType())
    {
        return false;
    }
    // Text order differs from the order of other types: as text, '10' sorts before '9'. A
    // character value against a non-character column passes this test.
    if (!types->IsAnyCharacterType(value) && types->IsAnyCharacterType(column))
    {
        return false;
    }
    // Both the ODBC 3 and the older ODBC 2 type codes are checked. A timestamp carries parts that
    // a date or time column cannot hold, so converting it to the column's type could lose them.
    const bool valueIsTimestamp = SQL_TYPE_TIMESTAMP == value || SQL_TIMESTAMP == value;
    const bool columnIsDateOrTime =
        SQL_TYPE_DATE == column || SQL_DATE == column || SQL_TYPE_TIME == column || SQL_TIME == column;
    if (valueIsTimestamp && columnIsDateOrTime)
    {
        return false;
    }
    // This last test looks at the column type alone; a value of one of these interval types is not
    // refused here.
    switch (column)
    {
        case SQL_INTERVAL_YEAR:
        case SQL_INTERVAL_DAY:
        case SQL_INTERVAL_HOUR:
        case SQL_INTERVAL_MINUTE:
        case SQL_INTERVAL_DAY_TO_HOUR:
        case SQL_INTERVAL_DAY_TO_MINUTE:
        case SQL_INTERVAL_HOUR_TO_MINUTE: return false;
        default: return true;
    }
}

} // namespace SQLEngine
} // namespace Orvex
