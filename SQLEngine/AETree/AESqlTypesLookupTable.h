#pragma once

#include "SQLEngine/AETree/AELookupTableCode.h"
#include "SQLEngine/SEOperatorID.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}

namespace SQLEngine {

// The result SQL type of a binary operation on two typed operands, or the refusal of the pair.
class AESqlTypesLookupTable
{
public:
    AESqlTypesLookupTable() = default;
    ~AESqlTypesLookupTable() = default;

    static short GetIndexForType(short sqlType);

    static short GetEntry(
        AELookupTableCode code, short leftType, bool leftUnsigned, short rightType, bool rightUnsigned);

    static short GetEntry(
        AELookupTableCode code, const Support::SqlTypeMetadata* left, const Support::SqlTypeMetadata* right);

    // The entry after widening, -999 included; no incompatibility error.
    static short GetRawEntry(
        AELookupTableCode code, short leftType, bool leftUnsigned, short rightType, bool rightUnsigned);

    static SEOperatorID LUTCodeToOperatorID(AELookupTableCode code);

    static Support::orvex_wstring GetStringForLUTCode(AELookupTableCode code);

    static constexpr short ILLEGAL = -999;

    static const short* const s_binaryPlusTableHybrid;
    static const short* const s_binaryMinusTableHybrid;
    static const short* const s_divisionTable;
    static const short* const s_multiplicationTableHybrid;
    static const short* const s_booleanExprCoercionTableSEN;
    static const short* const s_unionTable;
};

} // namespace SQLEngine
} // namespace Orvex
