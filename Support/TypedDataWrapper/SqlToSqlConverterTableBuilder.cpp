/*
 * Fills the table that maps a pair of SQL types to the function that builds a converter between
 * them. Most builders are instances of one template that only creates its class. Conversions
 * between two character types have a builder of their own, because the class there depends on the
 * encodings of the two sides as well as on their types. Each builder is paired with a text name,
 * and ConverterTableFiller receives those pairs together with SQL_TO_SQL_CONVERTER_CELLS, the list
 * that refers to builders by name. Converters are therefore created later, when a builder taken
 * from the table is called with the metadata of both sides.
 */
#include "Support/TypedDataWrapper/SqlToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/CharacterConverterChoice.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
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
#include "Support/TypedDataWrapper/Conversions/IdentFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/IdentVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMaxCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumMinCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/SqlToSqlConverterTableCells.h"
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
AutoPtr<ISqlToSqlConverter> SqlToSqlBuilder(const SqlTypeMetadata&, const SqlTypeMetadata&)
{
    // The class is fixed by the template argument, so each registered class gets a separate
    // function, and all of these share the signature that the table's builders have. Cvt must
    // derive from ISqlToSqlConverter and be constructible without arguments. Every call allocates
    // a fresh converter and hands its ownership to the caller through the AutoPtr, so two calls
    // never share an instance. Since both metadata arguments are ignored here, a class that has to
    // be selected or set up from them needs a builder of its own, as SqlToSqlIdentCharCvtBuilder
    // is.
    return AutoPtr<ISqlToSqlConverter>(new Cvt());
}

// Text between two character types: copied, or re-encoded by the wide or
// the narrow converter, as the two sides' encodings decide.
AutoPtr<ISqlToSqlConverter> SqlToSqlIdentCharCvtBuilder(const SqlTypeMetadata& source, const SqlTypeMetadata& target)
{
    // The choice is made in two steps: ForSqlToSql derives it from the two metadata objects, and
    // Make turns it into one of the classes given as template arguments. Their order matters, as
    // it sets the role of each: first the plain copy, then the wide converter, then the narrow
    // one. Swapping two of them would still compile if both fit the interface, but would pair an
    // encoding with the wrong converter. WCharToWCharCvt and CharToCharCvt are not registered by
    // name below, so this function is the one way the table leads to them, while IdentVarLenCvt
    // also has an entry of its own.
    return CharacterConverterChoice::Make<ISqlToSqlConverter, IdentVarLenCvt, WCharToWCharCvt<wchar_t*>,
                                          CharToCharCvt<unsigned char*>>(
        CharacterConverterChoice::ForSqlToSql(source, target));
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_SQL_TO_SQL_BUILDER(...) \
    NamedConverterBuilder<SqlToSqlConverterBuilder> { #__VA_ARGS__, &SqlToSqlBuilder<__VA_ARGS__> }

// Holds no mapping of type pairs itself: it supplies the name and builder pairs, and the cell list
// says which name belongs to which cell. Supporting a new conversion thus takes both a cell that
// spells the builder's name and an entry here under the same name. The parameter is a pointer to
// rows of TDW_TYPE_COUNT cells, so the compiler checks the length of a row but not the number of
// rows, which the caller has to get right. The table is filled in place and nothing is returned.
void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    // The macro makes the name from the argument's own text, so NumToNumRangeCvt<int, short> is
    // registered as "NumToNumRangeCvt<int, short>" with the builder for that class. Spelling
    // counts: a missing space after the comma gives a different string. The macro is variadic
    // because the preprocessor splits such an argument at its comma. Integer pairs follow the
    // ranges of their types: signed to narrower uses NumToNumRangeCvt, signed to unsigned of equal
    // or greater width NumToNumMinCvt, unsigned to equal or narrower NumToNumMaxCvt. For example,
    // a short of -1 lies below unsigned short's 0, but its maximum 32767 fits under 65535.
    ConverterTableFiller<SqlToSqlConverterBuilder>::Fill(table, SQL_TO_SQL_CONVERTER_CELLS, {
        NamedConverterBuilder<SqlToSqlConverterBuilder> { "SqlToSqlIdentCharCvtBuilder", &SqlToSqlIdentCharCvtBuilder },
        ORVEX_SQL_TO_SQL_BUILDER(CharToBitCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(VarLenToBinCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToExactNumCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToNumCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToApproxNumCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToApproxNumCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToDateCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToTimeCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToTimestampCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_HOUR_TO_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_HOUR_TO_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_MINUTE_TO_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_YEAR_TO_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToGuidCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToBitCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(VarLenToBinCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToExactNumCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToNumCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToApproxNumCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(WCharToApproxNumCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToDateCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToTimeCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToTimestampCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY_TO_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY_TO_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY_TO_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR_TO_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR_TO_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_MINUTE_TO_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_YEAR_TO_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToGuidCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<unsigned char*>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(BitCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToIntervalCvt),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(BinaryCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(BinaryCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentVarLenCvt),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToCharCvt),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToWCharCvt),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToSENExactNumCvt),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToNumCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToCharCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToWCharCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<char, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<char, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<char, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<char, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<char, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<char, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<char, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<char, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<char, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToCharCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToWCharCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned char, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned char, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToCharCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToWCharCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<short, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<short, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<short, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<short, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<short, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<short, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<short, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<short, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<short, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToCharCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToWCharCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned short, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned short, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned short, short>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned short, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned short, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned short, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned short, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned short, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned short, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToCharCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToWCharCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<int, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<int, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<int, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<int, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<int, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToCharCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToWCharCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned int, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned int, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned int, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned int, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned int, int>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned int, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned int, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned int, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned int, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToCharCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToWCharCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMinCvt<long long, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<long long, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<long long, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToCharCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(UNumToWCharCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToBitCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned long long, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned long long, float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<unsigned long long, double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToCharCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToWCharCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToBitCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, char>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, short>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, int>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumCvt<float, double>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToCharCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToWCharCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToBitCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, char>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, short>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, int>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, long long>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(DoubleToSingleCvt),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(DateCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(DateCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWDate>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<TDWDate>),
        ORVEX_SQL_TO_SQL_BUILDER(DateCvt<TDWTimestamp>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWTime>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<TDWTime>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<TDWTimestamp>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWTimestamp>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<TDWDate>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<TDWTime>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<TDWTimestamp>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWSingleFieldInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWDayHourInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWDayMinuteInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWDaySecondInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWHourMinuteInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWHourSecondInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWMinuteSecondInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWSecondInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(FixedToBinaryCvt<TDWYearMonthInterval>),
        ORVEX_SQL_TO_SQL_BUILDER(GuidToCharCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(GuidToCharCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(IdentFixedLenCvt<TDWGuid>),
    });
}

#undef ORVEX_SQL_TO_SQL_BUILDER

} // namespace Support
} // namespace Orvex
