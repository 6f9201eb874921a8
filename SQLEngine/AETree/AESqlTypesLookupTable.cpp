/*
 * Finds the result type of a binary operation by reading a square table, one table per kind of
 * operation. A lookup first widens an unsigned operand that faces a signed one, then turns both
 * types into indices and reads the entry at that row and column. GetRawEntry hands back whatever
 * the table holds, while GetEntry builds on it and turns the ILLEGAL entry into a user error
 * naming both types and the operation. The methods are static and keep no state between calls, so
 * they need no particular order.
 */
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"

#include "SQLEngine/AETree/AEBinaryMinusTable.h"
#include "SQLEngine/AETree/AEBinaryPlusTable.h"
#include "SQLEngine/AETree/AEComparisonTable.h"
#include "SQLEngine/AETree/AEDivisionTable.h"
#include "SQLEngine/AETree/AEMultiplicationTable.h"
#include "SQLEngine/AETree/AEUnionTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AESqlTypesLookupTable";
// The number of rows and of columns in a table. It must stay one more than the highest index
// GetIndexForType returns, 35, because it is also the row stride in GetRawEntry.
constexpr short TYPE_COUNT = 36;

Support::orvex_wstring TypeName(short sqlType)
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType);
}

// A lone unsigned integer operand needs the next wider signed type to hold all its values.
short Widen(short sqlType)
{
    // SQL_BIGINT has no wider integer type to go to, so it becomes SQL_DECIMAL. Types outside the
    // four integers come back unchanged, so the unsigned flag has no effect on them.
    switch (sqlType)
    {
        case SQL_TINYINT: return SQL_SMALLINT;
        case SQL_SMALLINT: return SQL_INTEGER;
        case SQL_INTEGER: return SQL_BIGINT;
        case SQL_BIGINT: return SQL_DECIMAL;
        default: return sqlType;
    }
}

// The returned pointer is the first entry of a flat array, read row by row with the left operand
// choosing the row. A code without a table throws.
const short* TableFor(AELookupTableCode code)
{
    switch (code)
    {
        case AE_LUT_PLUS: return AE_BINARY_PLUS_TABLE;
        case AE_LUT_MINUS: return AE_BINARY_MINUS_TABLE;
        case AE_LUT_DIVIDE: return AE_DIVISION_TABLE;
        case AE_LUT_MULTIPLY: return AE_MULTIPLICATION_TABLE;
        case AE_LUT_COMPARISON: return AE_COMPARISON_TABLE;
        case AE_LUT_UNION: return AE_UNION_TABLE;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// Changes the caller's variable in place, and only when exactly one side is unsigned. Unsigned
// SQL_INTEGER with signed SQL_SMALLINT becomes SQL_BIGINT with SQL_SMALLINT; two unsigned
// SQL_INTEGER operands stay as they are.
void WidenLoneUnsigned(short& leftType, bool leftUnsigned, short& rightType, bool rightUnsigned)
{
    if (leftUnsigned != rightUnsigned)
    {
        short& lone = leftUnsigned ? leftType : rightType;
        lone = Widen(lone);
    }
}
} // namespace

// These members point to the same arrays that TableFor selects. Code that reads them directly gets
// neither the widening nor the ILLEGAL check and has to compute the index itself.
const short* const AESqlTypesLookupTable::s_binaryPlusTableHybrid = AE_BINARY_PLUS_TABLE;
const short* const AESqlTypesLookupTable::s_binaryMinusTableHybrid = AE_BINARY_MINUS_TABLE;
const short* const AESqlTypesLookupTable::s_divisionTable = AE_DIVISION_TABLE;
const short* const AESqlTypesLookupTable::s_multiplicationTableHybrid = AE_MULTIPLICATION_TABLE;
const short* const AESqlTypesLookupTable::s_booleanExprCoercionTableSEN = AE_COMPARISON_TABLE;
const short* const AESqlTypesLookupTable::s_unionTable = AE_UNION_TABLE;

// The result serves as both row and column number, so this numbering and the layout of all the
// tables must change together. The two codes for a date, a time or a timestamp share one index and
// therefore behave alike in a lookup. A type not listed raises InvalidSqlDataType.
short AESqlTypesLookupTable::GetIndexForType(short sqlType)
{
    switch (sqlType)
    {
        case SQL_CHAR: return 0;
        case SQL_VARCHAR: return 1;
        case SQL_LONGVARCHAR: return 2;
        case SQL_BIT: return 3;
        case SQL_TINYINT: return 4;
        case SQL_SMALLINT: return 5;
        case SQL_INTEGER: return 6;
        case SQL_BIGINT: return 7;
        case SQL_FLOAT: return 8;
        case SQL_REAL: return 9;
        case SQL_DECIMAL: return 10;
        case SQL_NUMERIC: return 11;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: return 12;
        case SQL_WCHAR: return 13;
        case SQL_WVARCHAR: return 14;
        case SQL_WLONGVARCHAR: return 15;
        case SQL_BINARY: return 16;
        case SQL_VARBINARY: return 17;
        case SQL_LONGVARBINARY: return 18;
        case SQL_DOUBLE: return 19;
        case SQL_TYPE_DATE:
        case SQL_DATE: return 20;
        case SQL_TYPE_TIME:
        case SQL_TIME: return 21;
        case SQL_INTERVAL_DAY: return 22;
        case SQL_INTERVAL_DAY_TO_HOUR: return 23;
        case SQL_INTERVAL_DAY_TO_MINUTE: return 24;
        case SQL_INTERVAL_DAY_TO_SECOND: return 25;
        case SQL_INTERVAL_HOUR: return 26;
        case SQL_INTERVAL_HOUR_TO_MINUTE: return 27;
        case SQL_INTERVAL_HOUR_TO_SECOND: return 28;
        case SQL_INTERVAL_MINUTE: return 29;
        case SQL_INTERVAL_MINUTE_TO_SECOND: return 30;
        case SQL_INTERVAL_MONTH: return 31;
        case SQL_INTERVAL_SECOND: return 32;
        case SQL_INTERVAL_YEAR: return 33;
        case SQL_INTERVAL_YEAR_TO_MONTH: return 34;
        case SQL_GUID: return 35;
        default:
            throw SESqlErrorException(SESqlError(InvalidSqlDataType),
                {TypeName(sqlType), Support::orvex_wstring(SOURCE_PATH),
                    Support::orvex_wstring(std::to_string(__LINE__))});
    }
}

short AESqlTypesLookupTable::GetRawEntry(
    AELookupTableCode code, short leftType, bool leftUnsigned, short rightType, bool rightUnsigned)
{
    WidenLoneUnsigned(leftType, leftUnsigned, rightType, rightUnsigned);
    // Both operands are indexed before the code is examined: a bad type wins over a bad code.
    const short leftIndex = GetIndexForType(leftType);
    const short rightIndex = GetIndexForType(rightType);
    // Unsigned SQL_INTEGER on the left and signed SQL_SMALLINT on the right arrive here as
    // SQL_BIGINT, index 7, and SQL_SMALLINT, index 5, so entry 7 * 36 + 5 = 257 is read.
    return TableFor(code)[leftIndex * TYPE_COUNT + rightIndex];
}

short AESqlTypesLookupTable::GetEntry(
    AELookupTableCode code, short leftType, bool leftUnsigned, short rightType, bool rightUnsigned)
{
    const short entry = GetRawEntry(code, leftType, leftUnsigned, rightType, rightUnsigned);
    if (ILLEGAL == entry)
    {
        // GetRawEntry widened its own copies, so the step is repeated here to make the error name
        // the types that were really looked up. An unsigned SQL_TINYINT beside a signed operand is
        // thus reported as SQL_SMALLINT.
        WidenLoneUnsigned(leftType, leftUnsigned, rightType, rightUnsigned);
        throw SESqlErrorException(SESqlError(IncompatibleBinaryOperandTypes),
            {TypeName(leftType), TypeName(rightType), GetStringForLUTCode(code)});
    }
    return entry;
}

// Both pointers are dereferenced at once, so neither may be null.
short AESqlTypesLookupTable::GetEntry(
    AELookupTableCode code, const Support::SqlTypeMetadata* left, const Support::SqlTypeMetadata* right)
{
    return GetEntry(code, left->GetSqlType(), left->IsUnsigned(), right->GetSqlType(), right->IsUnsigned());
}

// AE_LUT_COMPARISON has a table and a display text but no operator here, so passing it throws.
SEOperatorID AESqlTypesLookupTable::LUTCodeToOperatorID(AELookupTableCode code)
{
    switch (code)
    {
        case AE_LUT_PLUS: return SE_OP_PLUS;
        case AE_LUT_MINUS: return SE_OP_MINUS;
        case AE_LUT_DIVIDE: return SE_OP_DIVIDE;
        case AE_LUT_MULTIPLY: return SE_OP_MULTIPLY;
        case AE_LUT_UNION: return SE_OP_UNION;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// GetEntry puts this text into its incompatibility error. An unknown code does not get that far
// there, since TableFor has already thrown.
Support::orvex_wstring AESqlTypesLookupTable::GetStringForLUTCode(AELookupTableCode code)
{
    switch (code)
    {
        case AE_LUT_PLUS: return Support::orvex_wstring(L"binary plus");
        case AE_LUT_MINUS: return Support::orvex_wstring(L"binary minus");
        case AE_LUT_DIVIDE: return Support::orvex_wstring(L"divide");
        case AE_LUT_MULTIPLY: return Support::orvex_wstring(L"multiply");
        case AE_LUT_COMPARISON: return Support::orvex_wstring(L"boolean operation");
        case AE_LUT_UNION: return Support::orvex_wstring(L"union");
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
