/*
 * Fills a caller's table with functions that create converters from SQL values to C values. A
 * separate cell list refers to builders by name, and the code here supplies the matching pairs of
 * name and function, most of them stamped out from one template. The table holds builders and not
 * converters: a converter comes into being when a builder is called with the metadata of both
 * sides, and the caller then owns it. Character to character is the one conversion here whose
 * class is chosen at that moment, from the metadata; the other builders have their class fixed at
 * compile time.
 */
#include "Support/TypedDataWrapper/SqlToCConverterTableBuilder.h"

#include "Support/TypedDataWrapper/CharacterConverterChoice.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/BinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToDateCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToGuidCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToTimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/DateCvt.h"
#include "Support/TypedDataWrapper/Conversions/DoubleToSingleCvt.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToGuidCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMinCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCNumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/SqlToCConverterTableCells.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ISqlToCConverter> SqlToCBuilder(const SqlTypeMetadata&, const SqlCTypeMetadata&)
{
    // The metadata parameters are unnamed because the class alone decides the result; they stay in
    // the signature so that each instantiation fits the same function pointer type as
    // SqlToCIdentCharCvtBuilder. Cvt must have a default constructor and convert to
    // ISqlToCConverter. A new object is made on each call and handed straight to the AutoPtr, so
    // converters are not shared between calls. A converter that needs precision, length or
    // encoding when it is constructed cannot use this template and needs a builder of its own.
    return AutoPtr<ISqlToCConverter>(new Cvt());
}

// Text between two character types: copied, or re-encoded by the wide or
// the narrow converter, as the two sides' encodings decide.
AutoPtr<ISqlToCConverter> SqlToCIdentCharCvtBuilder(const SqlTypeMetadata& source, const SqlCTypeMetadata& target)
{
    // The class arguments are positional: plain copy first, then the wide converter, then the
    // narrow one. Changing their order would attach the wrong class to a choice without a compile
    // error as long as each one still converts to ISqlToCConverter. The choice has to wait until
    // the builder runs, because encodings are properties of the two metadata objects and not of
    // the type pair that selects a table cell; the same pair may need a copy for one column and
    // re-encoding for another.
    return CharacterConverterChoice::Make<ISqlToCConverter, IdentVarLenCvt, WCharToWCharCvt<wchar_t*>,
                                          CharToCharCvt<unsigned char*>>(
        CharacterConverterChoice::ForSqlToC(source, target));
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_SQL_TO_C_BUILDER(...) \
    NamedConverterBuilder<SqlToCConverterBuilder> { #__VA_ARGS__, &SqlToCBuilder<__VA_ARGS__> }

// The name of an entry is the literal spelling of the macro arguments, with no macro or typedef
// replaced. SQLBIGINT and long long therefore make different names even where they are the same
// type, and the cell list must use the same spelling. Spacing counts as well: a run of blanks
// becomes one, but "Cvt<char,short>" and "Cvt<char, short>" remain different strings. The macro is
// variadic because the preprocessor splits at the comma inside the angle brackets. To add a
// converter, include its header, add an entry here and use the identical name in the cell list.
void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    // Integer pairs follow the value ranges. NumToNumMinCvt has a signed source and an unsigned
    // target at least as wide, where only negatives fail to fit: short -1 has no unsigned short
    // value. NumToNumMaxCvt has an unsigned source and a target with a smaller maximum: unsigned
    // short 40000 exceeds short's 32767. NumToNumRangeCvt narrows a signed source, which can miss
    // at both ends: int 300 and -300 both fall outside signed char. Widening pairs use
    // NumToNumCvt. Choose by this rule when adding a pair. The character builder is listed by hand
    // because it is a function, not a class.
    ConverterTableFiller<SqlToCConverterBuilder>::Fill(table, SQL_TO_C_CONVERTER_CELLS, {
        NamedConverterBuilder<SqlToCConverterBuilder> { "SqlToCIdentCharCvtBuilder", &SqlToCIdentCharCvtBuilder },
        ORVEX_SQL_TO_C_BUILDER(CharToBitCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(VarLenToBinCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToExactNumCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(CharToNumCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(CharToApproxNumCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(CharToApproxNumCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(CharToDateCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToTimeCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToTimestampCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_DAY>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_DAY_TO_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_DAY_TO_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<char*, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(CharToGuidCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToBitCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(VarLenToBinCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(CharToExactNumCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(WCharToNumCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(WCharToApproxNumCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(WCharToApproxNumCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(CharToDateCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(CharToTimeCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(CharToTimestampCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_DAY>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_DAY_TO_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_DAY_TO_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_DAY_TO_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_HOUR_TO_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_HOUR_TO_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_MINUTE_TO_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_C_INTERVAL_YEAR_TO_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(CharToGuidCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<signed char>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<unsigned char*>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<tagSQL_NUMERIC_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<signed char>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(BitCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(NumToIntervalCvt),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(BinaryCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(BinaryCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(IdentVarLenCvt),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToCharCvt),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToWCharCvt),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToCExactNumCvt),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToNumCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<TDWExactNumericType, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<TDWExactNumericType, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<TDWExactNumericType, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<TDWExactNumericType, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<TDWExactNumericType, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCharCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(NumToWCharCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<char, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<char, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<char, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<char, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<char, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<char, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<char, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<char, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<char, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(UNumToCharCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(UNumToWCharCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned char, signed char>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned char, double>),
        ORVEX_SQL_TO_C_BUILDER(NumToCharCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(NumToWCharCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<short, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<short, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<short, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<short, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<short, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<short, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<short, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<short, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<short, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(UNumToCharCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(UNumToWCharCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned short, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned short, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned short, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned short, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned short, short>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned short, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned short, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned short, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned short, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCharCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(NumToWCharCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<int, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<int, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<int, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<int, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<int, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(UNumToCharCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(UNumToWCharCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned int, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned int, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned int, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned int, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned int, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned int, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned int, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned int, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned int, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCharCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToWCharCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMinCvt<long long, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<long long, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<long long, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(UNumToCharCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToBitCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(UNumToWCharCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumMaxCvt<unsigned long long, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned long long, float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<unsigned long long, double>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToCharCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToBitCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToWCharCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, signed char>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, short>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<float, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumCvt<float, double>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToCharCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToBitCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToWCharCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, signed char>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, SQLBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, SQLUBIGINT>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, short>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(ApproxNumToNumCvt<double, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(DoubleToSingleCvt),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(DateCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(DateCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWDate>),
        ORVEX_SQL_TO_C_BUILDER(IdentFixedLenCvt<TDWDate>),
        ORVEX_SQL_TO_C_BUILDER(DateCvt<tagTIMESTAMP_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWTime>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<tagTIME_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<tagTIMESTAMP_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWTimestamp>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<tagDATE_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<tagTIME_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<tagTIMESTAMP_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWSingleFieldInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWDayHourInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWDayMinuteInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWDaySecondInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWHourMinuteInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWHourSecondInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWMinuteSecondInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWSecondInterval>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWYearMonthInterval>),
        ORVEX_SQL_TO_C_BUILDER(GuidToCharCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(GuidToCharCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(FixedToBinaryCvt<TDWGuid>),
        ORVEX_SQL_TO_C_BUILDER(GuidToGuidCvt),
    });
}

#undef ORVEX_SQL_TO_C_BUILDER

} // namespace Support
} // namespace Orvex
