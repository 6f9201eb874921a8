/*
 * Derives the metadata that two operands share when they are compared, united or combined by
 * arithmetic. The result type comes from a lookup table or from the non-literal side; precision,
 * scale and length are then computed from both operands, and octet length comes last because it
 * reads the finished result. Column attributes, including the collation, are merged separately
 * into an object the caller supplies. The coercion functions that return a pointer hand over a new
 * object that the caller owns.
 */
#include "SQLEngine/AETree/AEMetadataUtils.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AEMetadataUtils";

// The comparison predicates pass a value that names no construct: only the binary test applies.
constexpr PSNonTerminalType COMPARISON_CONSTRUCT = static_cast<PSNonTerminalType>(138);

Support::SqlDataTypeUtilities* Types()
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

// The caller owns the returned object; the functions below put it into a unique_ptr at once.
Support::SqlTypeMetadata* NewType(short sqlType, bool isUnsigned)
{
    return Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        sqlType, isUnsigned, Support::TDW_BUFFER_OWNED);
}

bool IsCharacter(short sqlType)
{
    return Types()->IsAnyCharacterType(sqlType);
}

// Equality is decided by these fields alone. A difference in any one of them makes two collations
// of equal rank irreconcilable in CoerceCollatingSequence.
bool SameSequence(const DSI::DSICollatingSequence& a, const DSI::DSICollatingSequence& b)
{
    return a.m_language == b.m_language && a.m_country == b.m_country && a.m_variant == b.m_variant &&
           a.m_collatorKind == b.m_collatorKind && a.m_collationType == b.m_collationType &&
           a.m_isCaseSensitive == b.m_isCaseSensitive && a.m_isAccentSensitive == b.m_isAccentSensitive &&
           a.m_isKanaSensitive == b.m_isKanaSensitive;
}

// Other literals, such as numeric ones, do not qualify and go through the type table like ordinary
// operands.
bool IsCharacterLiteral(AEValueExpr* value)
{
    return AE_NT_LITERAL == value->GetNodeType() && PS_LITERAL_CHARSTR == value->GetAsLiteral()->GetLiteralType();
}

[[noreturn]] void ThrowIncompatibleCollations()
{
    throw SESqlErrorException(SESqlError(IncompatibleCollations));
}
} // namespace

// The cap applies only to exact numeric types; for others the larger operand precision passes
// through unchanged.
short AEMetadataUtils::CalcComparePrecision(short type, short leftPrecision, short rightPrecision)
{
    const short larger = std::max(leftPrecision, rightPrecision);
    if (Types()->IsExactNumericType(type) && larger > MAX_COMPARE_PRECISION)
    {
        return MAX_COMPARE_PRECISION;
    }
    return larger;
}

// Expects the precision already capped by CalcComparePrecision. For exact numerics the scale is
// held to that precision, so the result never has more fractional digits than digits: precision 5
// with scales 2 and 7 gives scale 5.
short AEMetadataUtils::CalcCompareScale(short type, short precision, short leftScale, short rightScale)
{
    const short larger = std::max(leftScale, rightScale);
    return Types()->IsExactNumericType(type) ? std::min(larger, precision) : larger;
}

Support::SqlTypeMetadata* AEMetadataUtils::CoerceComparisonType(Support::SqlTypeMetadata* left,
    Support::SqlTypeMetadata* right, bool leftIsCharLiteral, bool rightIsCharLiteral)
{
    short resultType = 0;
    if (leftIsCharLiteral != rightIsCharLiteral)
    {
        // A character literal takes the type of what it is compared with.
        resultType = leftIsCharLiteral ? right->GetSqlType() : left->GetSqlType();
    }
    else
    {
        // Reached when neither side is a character literal and also when both are, since then
        // there is no other side to borrow a type from.
        resultType = AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, left, right);
    }
    const bool isUnsigned = AEUtils::IsCoercedTypeUnsigned(resultType, left->IsUnsigned(), right->IsUnsigned());
    // The check is made on the operands' own types, not on the coerced one, so a literal that
    // borrowed its type is still judged as character data.
    AESemantics::ValidatePredicateOperands(left->GetSqlType(), right->GetSqlType(), COMPARISON_CONSTRUCT);
    // Held by a unique_ptr until every setter has run, so an exception on the way frees it;
    // release then passes ownership to the caller.
    std::unique_ptr<Support::SqlTypeMetadata> result(NewType(resultType, isUnsigned));
    const short precision = CalcComparePrecision(resultType, left->GetPrecision(), right->GetPrecision());
    result->SetPrecision(precision);
    result->SetScale(CalcCompareScale(resultType, precision, left->GetScale(), right->GetScale()));
    result->SetLengthOrIntervalPrecision(
        std::max(left->GetLengthOrIntervalPrecision(), right->GetLengthOrIntervalPrecision()));
    return result.release();
}

Support::SqlTypeMetadata* AEMetadataUtils::CoerceComparisonType(AEValueExpr* left, AEValueExpr* right)
{
    return CoerceComparisonType(
        left->GetMetadata(), right->GetMetadata(), IsCharacterLiteral(left), IsCharacterLiteral(right));
}

short AEMetadataUtils::CalcPrecision(
    SEOperatorID op, short leftPrecision, short rightPrecision, short leftScale, short rightScale)
{
    // The sums are formed in int and capped only at the end, so that narrowing to short happens on
    // a value already limited to MAX_PRECISION.
    int precision = 0;
    switch (op)
    {
        case SE_OP_PLUS:
        case SE_OP_MINUS:
            // Keeps the larger count of integer digits and the larger scale, plus one digit for a
            // carry. For (10,2) and (8,4) that is max(8,4) + max(2,4) + 1 = 13.
            precision = std::max(leftPrecision - leftScale, rightPrecision - rightScale) +
                        std::max(leftScale, rightScale) + 1;
            break;
        case SE_OP_MULTIPLY: precision = leftPrecision + rightPrecision + 1; break;
        case SE_OP_DIVIDE:
            // Integer digits of the quotient plus its fractional digits. For (10,2) divided by
            // (5,1) the first part is 10 - 2 + 1 = 9, and the second is the larger of
            // MIN_DIVISION_SCALE and 2 + 5 + 1 = 8.
            precision = leftPrecision - leftScale + rightScale +
                        std::max<int>(MIN_DIVISION_SCALE, leftScale + rightPrecision + 1);
            break;
        case SE_OP_UNION:
        case SE_OP_UNION_9:
        case SE_OP_UNION_10:
            // The same as addition without the carry digit, because a union only has to hold
            // either value: (10,2) and (8,4) give 8 + 4 = 12.
            precision = std::max(leftPrecision - leftScale, rightPrecision - rightScale) +
                        std::max(leftScale, rightScale);
            break;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return static_cast<short>(std::min<int>(precision, MAX_PRECISION));
}

// Uses the same operator set as CalcPrecision and refuses the rest in the same way, so an operator
// added to one needs a case in the other. The scale is capped by MAX_SCALE alone; the capped
// precision plays no part.
short AEMetadataUtils::CalcScale(
    SEOperatorID op, short /*leftPrecision*/, short rightPrecision, short leftScale, short rightScale)
{
    int scale = 0;
    switch (op)
    {
        case SE_OP_PLUS:
        case SE_OP_MINUS:
        case SE_OP_UNION:
        case SE_OP_UNION_9:
        case SE_OP_UNION_10: scale = std::max(leftScale, rightScale); break;
        case SE_OP_MULTIPLY: scale = leftScale + rightScale; break;
        case SE_OP_DIVIDE:
            // With right precision 5 and left scale 2 the sum is 7, so the scale is 8; a sum below
            // 5 falls back to the minimum.
            scale = (rightPrecision + leftScale < 5) ? MIN_DIVISION_SCALE : rightPrecision + leftScale + 1;
            break;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return static_cast<short>(std::min<int>(scale, MAX_SCALE));
}

unsigned int AEMetadataUtils::CalcColumnSize(
    short resultType, bool isSigned, unsigned int leftSize, unsigned int rightSize, SEOperatorID op)
{
    // For character results, concatenation needs room for both operands and a union only for the
    // longer one: sizes 10 and 20 give 30 or 20. Only SE_OP_UNION is accepted as a union here,
    // although the numeric functions also take its two variants.
    if (IsCharacter(resultType))
    {
        if (SE_OP_PLUS == op)
        {
            return leftSize + rightSize;
        }
        if (SE_OP_UNION == op)
        {
            return std::max(leftSize, rightSize);
        }
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    if (Types()->IsBinaryType(resultType))
    {
        if (SE_OP_UNION == op)
        {
            return std::max(leftSize, rightSize);
        }
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // From here on the size depends on the type, not on the operand sizes or the operator. Types
    // not listed yield 0 rather than an error, unlike in CalcOctetLength.
    switch (resultType)
    {
        case SQL_DECIMAL:
        case SQL_NUMERIC: return 19;
        case SQL_INTEGER:
        case SQL_REAL: return 4;
        case SQL_SMALLINT: return 2;
        case SQL_FLOAT:
        case SQL_DOUBLE: return 8;
        case SQL_DATE:
        case SQL_TYPE_DATE:
        case SQL_TIME:
        case SQL_TYPE_TIME: return 6;
        case SQL_TIMESTAMP:
        case SQL_TYPE_TIMESTAMP: return 16;
        case SQL_GUID: return 36;
        case SQL_BIT:
        case SQL_TINYINT: return 1;
        case SQL_BIGINT: return isSigned ? 20 : 19;
        default: return 0;
    }
}

// The length argument matters only for character results, and left and right only for binary ones.
// The result must already carry its type and, for DECIMAL and NUMERIC, its precision.
void AEMetadataUtils::CalcOctetLength(SEOperatorID op, unsigned int length, Support::SqlTypeMetadata* left,
    Support::SqlTypeMetadata* right, Support::SqlTypeMetadata* result)
{
    const short resultType = result->GetSqlType();
    SQLULEN octetLength = 0;
    if (IsCharacter(resultType))
    {
        if (SE_OP_PLUS != op && SE_OP_UNION != op)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        const Support::EncodingType encoding = result->GetEncoding();
        // Reserves the worst case for the encoding. In UTF-16, where a code point may take two
        // units of two bytes, a length of 10 gives 40 bytes.
        octetLength = static_cast<SQLULEN>(length) * Support::EncodingInfo::GetMaxCodeUnitsInCodePoint(encoding) *
                      Support::EncodingInfo::GetNumBytesInCodeUnit(encoding);
    }
    else if (Types()->IsBinaryType(resultType))
    {
        // Any operator other than SE_OP_UNION is treated as concatenation here and adds the
        // lengths; there is no operator check as in the character branch.
        octetLength = SE_OP_UNION == op ? std::max(left->GetOctetLength(), right->GetOctetLength())
                                        : left->GetOctetLength() + right->GetOctetLength();
    }
    else if (Types()->IsIntervalType(resultType))
    {
        octetLength = 34;
    }
    else
    {
        switch (resultType)
        {
            case SQL_DECIMAL:
            // The text form needs a sign and a decimal point besides the digits, so precision 9
            // gives 11.
            case SQL_NUMERIC: octetLength = static_cast<SQLULEN>(result->GetPrecision()) + 2; break;
            case SQL_INTEGER:
            case SQL_REAL: octetLength = 4; break;
            case SQL_SMALLINT: octetLength = 2; break;
            case SQL_FLOAT:
            case SQL_DOUBLE: octetLength = 8; break;
            case SQL_DATE:
            case SQL_TYPE_DATE:
            case SQL_TIME:
            case SQL_TYPE_TIME: octetLength = 6; break;
            case SQL_TIMESTAMP:
            case SQL_TYPE_TIMESTAMP:
            case SQL_GUID: octetLength = 16; break;
            case SQL_BIT:
            case SQL_TINYINT: octetLength = 1; break;
            case SQL_BIGINT: octetLength = 20; break;
            default:
                throw SESqlErrorException(SESqlError(InvalidSqlDataType),
                    {Types()->GetStringForSqlType(resultType), Support::orvex_wstring(SOURCE_PATH),
                        Support::orvex_wstring(std::to_string(__LINE__))});
        }
    }
    result->SetOctetLength(octetLength);
}

// Returns null when the table has no common type for the pair, so the caller must test the result
// before using it.
Support::SqlTypeMetadata* AEMetadataUtils::CoerceUnionType(
    Support::SqlTypeMetadata* left, Support::SqlTypeMetadata* right)
{
    const SEOperatorID op = AESqlTypesLookupTable::LUTCodeToOperatorID(AE_LUT_UNION);
    short type = AESqlTypesLookupTable::GetRawEntry(
        AE_LUT_UNION, left->GetSqlType(), left->IsUnsigned(), right->GetSqlType(), right->IsUnsigned());
    if (AESqlTypesLookupTable::ILLEGAL == type)
    {
        return nullptr;
    }
    // These flags describe the type before any promotion below. They stay valid because promotion
    // only moves between character types.
    const bool isExact = Types()->IsExactNumericType(type);
    const bool isCharOrBinary = Types()->IsCharacterOrBinaryType(type);
    const bool isInterval = Types()->IsIntervalType(type);
    short precision = 0;
    short scale = 0;
    if (isExact)
    {
        precision = CalcPrecision(op, left->GetPrecision(), right->GetPrecision(), left->GetScale(), right->GetScale());
        scale = CalcScale(op, left->GetPrecision(), right->GetPrecision(), left->GetScale(), right->GetScale());
    }
    else if (isCharOrBinary)
    {
        precision = std::max(left->GetPrecision(), right->GetPrecision());
    }
    SQLULEN length = 0;
    if (SQL_NUMERIC == type)
    {
        length = static_cast<SQLULEN>(left->GetPrecision());
    }
    else if (isInterval)
    {
        length = std::max(left->GetLengthOrIntervalPrecision(), right->GetLengthOrIntervalPrecision());
        precision = std::max(left->GetPrecision(), right->GetPrecision());
    }
    else
    {
        const unsigned int leftSize =
            left->GetColumnSize(static_cast<unsigned int>(left->GetLengthOrIntervalPrecision()));
        const unsigned int rightSize =
            right->GetColumnSize(static_cast<unsigned int>(right->GetLengthOrIntervalPrecision()));
        length = CalcColumnSize(type, !left->IsUnsigned() || !right->IsUnsigned(), leftSize, rightSize, op);
        // A character result that is too long for the ordinary types becomes the long type of the
        // same width family, narrow or wide. Binary results keep their type whatever the length.
        if (length > UNION_PROMOTION_LENGTH)
        {
            if (SQL_CHAR == type || SQL_VARCHAR == type)
            {
                type = SQL_LONGVARCHAR;
            }
            else if (SQL_WCHAR == type || SQL_WVARCHAR == type)
            {
                type = SQL_WLONGVARCHAR;
            }
        }
    }
    std::unique_ptr<Support::SqlTypeMetadata> result(NewType(type, false));
    if (isExact)
    {
        result->SetPrecision(precision);
        result->SetScale(scale);
    }
    else if (isCharOrBinary || isInterval)
    {
        result->SetPrecision(precision);
    }
    result->SetLengthOrIntervalPrecision(length);
    // Has to follow the setters above: for DECIMAL and NUMERIC the octet length is computed from
    // the precision stored in the result.
    CalcOctetLength(op, static_cast<unsigned int>(length), left, right, result.get());
    return result.release();
}

void AEMetadataUtils::CoerceColumnMetadata(SEOperatorID op, short /*type*/, bool /*isSigned*/,
    const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result)
{
    result.m_caseSensitive = left.m_caseSensitive || right.m_caseSensitive;
    result.m_autoUnique = left.m_autoUnique || right.m_autoUnique;
    // True when at least one operand has the given value in the given field. The chains below test
    // values in order of precedence, so the first hit decides.
    const auto either = [&](auto value, auto field) { return value == left.*field || value == right.*field; };
    using Meta = DSI::DSIColumnMetadata;
    // A possible null on one side outweighs any guarantee on the other: nullable with no-nulls
    // gives nullable, and unknown with no-nulls gives unknown.
    result.m_nullable = either(DSI::DSI_NULLABLE, &Meta::m_nullable)
                            ? DSI::DSI_NULLABLE
                            : (either(DSI::DSI_NULLABLE_UNKNOWN, &Meta::m_nullable) ? DSI::DSI_NULLABLE_UNKNOWN
                                                                                    : DSI::DSI_NO_NULLS);
    // The lowest value held by either operand wins, so 2 with 3 gives 2, and 3 remains only when
    // neither holds a lower one.
    result.m_searchable = 3;
    for (std::int32_t searchable : {0, 1, 2})
    {
        if (either(searchable, &Meta::m_searchable))
        {
            result.m_searchable = searchable;
            break;
        }
    }
    // Precedence here is 0, then 2, then 1, not numeric order: 1 with 2 gives 2.
    result.m_updatable =
        either(0, &Meta::m_updatable) ? 0 : (either(2, &Meta::m_updatable) ? 2 : 1);
    CoerceCollatingSequence(op, left, right, result);
}

// Decides which operand's collation the result takes and how strongly it binds. The table answers
// most pairs directly; pairs of equal rank 1 or 2 also depend on whether the two sequences match.
void AEMetadataUtils::CoerceCollatingSequence(SEOperatorID op, const DSI::DSIColumnMetadata& left,
    const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result)
{
    enum Pick
    {
        LEFT,
        RIGHT,
        NONE,   // coercibility 3, or a refusal in a comparison
        EQUAL,  // the left's when both sequences are equal, else as the entry says
    };
    // The coercibility is used only when a side is picked; for NONE the function stores 3 itself.
    struct Entry
    {
        std::int32_t m_coercibility;
        Pick m_pick;
    };
    // Row: left coercibility; column: right coercibility.
    static constexpr Entry TABLE[4][4] = {
        {{0, LEFT}, {1, RIGHT}, {2, RIGHT}, {3, NONE}},
        {{1, LEFT}, {1, EQUAL}, {1, LEFT}, {1, LEFT}},
        {{2, LEFT}, {1, RIGHT}, {2, EQUAL}, {3, NONE}},
        {{3, NONE}, {1, RIGHT}, {3, NONE}, {3, NONE}},
    };
    const std::int32_t l = left.m_collatingCoercibility;
    const std::int32_t r = right.m_collatingCoercibility;
    // Both values index the table, so the range must be checked before the lookup.
    if (l < 0 || l > 3 || r < 0 || r > 3)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // A copy, because the equal-rank case rewrites it below. As an example, left 0 with right 2
    // reads {2, RIGHT}: the result takes the right sequence with coercibility 2.
    Entry entry = TABLE[l][r];
    if (EQUAL == entry.m_pick)
    {
        if (SameSequence(left.m_collatingSequence, right.m_collatingSequence))
        {
            entry.m_pick = LEFT;
        }
        else if (1 == l)
        {
            // Two explicit collations that differ cannot be reconciled by any operation.
            ThrowIncompatibleCollations();
        }
        else
        {
            // Two different sequences of rank 2 do not fail by themselves; they leave the result
            // without a collation, which only a comparison refuses.
            entry = {3, NONE};
        }
    }
    if (NONE == entry.m_pick)
    {
        // SE_OP_NONE marks a comparison, which cannot be carried out without one agreed collation.
        // Other operators go on with coercibility 3.
        if (SE_OP_NONE == op)
        {
            ThrowIncompatibleCollations();
        }
        result.m_collatingCoercibility = 3;
        // Leaves the result's collating sequence as the caller passed it in, so with coercibility
        // 3 it does not reflect either operand.
        return;
    }
    result.m_collatingCoercibility = entry.m_coercibility;
    result.m_collatingSequence = LEFT == entry.m_pick ? left.m_collatingSequence : right.m_collatingSequence;
}

} // namespace SQLEngine
} // namespace Orvex
