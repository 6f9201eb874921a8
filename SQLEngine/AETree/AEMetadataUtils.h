#pragma once

#include "SQLEngine/SEOperatorID.h"

namespace Orvex {
namespace DSI {
struct DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}

namespace SQLEngine {

class AEValueExpr;

// The metadata of a value an operation produces from two operands. New metadata objects belong to the caller.
class AEMetadataUtils
{
public:
    static short CalcComparePrecision(short type, short leftPrecision, short rightPrecision);

    static short CalcCompareScale(short type, short precision, short leftScale, short rightScale);

    static Support::SqlTypeMetadata* CoerceComparisonType(Support::SqlTypeMetadata* left,
        Support::SqlTypeMetadata* right, bool leftIsCharLiteral, bool rightIsCharLiteral);

    // A character literal operand counts as such.
    static Support::SqlTypeMetadata* CoerceComparisonType(AEValueExpr* left, AEValueExpr* right);

    static short CalcPrecision(
        SEOperatorID op, short leftPrecision, short rightPrecision, short leftScale, short rightScale);

    static short CalcScale(
        SEOperatorID op, short leftPrecision, short rightPrecision, short leftScale, short rightScale);

    static unsigned int CalcColumnSize(
        short resultType, bool isSigned, unsigned int leftSize, unsigned int rightSize, SEOperatorID op);

    static void CalcOctetLength(SEOperatorID op, unsigned int length, Support::SqlTypeMetadata* left,
        Support::SqlTypeMetadata* right, Support::SqlTypeMetadata* result);

    // Null when the union table refuses the pair, so that callers report it in their own words.
    static Support::SqlTypeMetadata* CoerceUnionType(Support::SqlTypeMetadata* left, Support::SqlTypeMetadata* right);

    static void CoerceColumnMetadata(SEOperatorID op, short type, bool isSigned, const DSI::DSIColumnMetadata& left,
        const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result);

    static void CoerceCollatingSequence(SEOperatorID op, const DSI::DSIColumnMetadata& left,
        const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result);

    static constexpr short MAX_COMPARE_PRECISION = 38;
    static constexpr short MAX_SCALE = 37;
    static constexpr short MAX_PRECISION = 72;
    static constexpr short MIN_DIVISION_SCALE = 6;
    static constexpr unsigned int UNION_PROMOTION_LENGTH = 255;
};

} // namespace SQLEngine
} // namespace Orvex
