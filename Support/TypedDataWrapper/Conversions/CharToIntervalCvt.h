#pragma once

#include "Support/TypedDataWrapper/Conversions/DaySecondValueStruct.h"
#include "Support/TypedDataWrapper/Conversions/YearMonthValueStruct.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex {
namespace Support {

class ConversionResult;

// The interval text parsers. They split narrow text into unsigned fields and
// a sign and know nothing of the target kind; each returns null or a heap
// result the caller owns, and never throws.

// One field of at most 9 digits (leading) or 2 (trailing); the cursor is left
// after its digits.
ConversionResult* ParseIntervalField(
    const char*& cursor, const char* end, bool isLeadingField, bool isNegative, unsigned int& value);

// At most 9 fraction digits, which must run to the end.
ConversionResult* ParseFractionalSeconds(const char* cursor, const char* end, unsigned int& fraction);

// A day-time text; the fraction is scaled up to fractionPrecision digits
// (0 to 9). A single number followed by a bare ':' or '.' is refused.
ConversionResult* CharToDaySecondInterval(
    const char* text, unsigned int length, DaySecondValueStruct& value, short fractionPrecision);

// A year-month text: N or Y-M with a month of 0 to 11.
ConversionResult* CharToYearMonthInterval(const char* text, unsigned int length, YearMonthValueStruct& value);

// Interval text (T is char* for narrow text, wchar_t* for text in a wide
// encoding) into one of the thirteen interval kinds. K is the target type:
// a C interval type, which fills the application's SQL_INTERVAL_STRUCT, or
// an SQL interval type, which fills the TDW interval value. Only the
// overloads of K's direction convert; the others throw.
template <typename T, TDWType K>
class CharToIntervalCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

} // namespace Support
} // namespace Orvex
