#include "Support/TypedDataWrapper/SqlToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/SqlToSqlConverterTableCells.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ISqlToSqlConverter> SqlToSqlBuilder(const SqlTypeMetadata&, const SqlTypeMetadata&)
{
    return AutoPtr<ISqlToSqlConverter>(new Cvt());
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_SQL_TO_SQL_BUILDER(...) \
    NamedConverterBuilder<SqlToSqlConverterBuilder> { #__VA_ARGS__, &SqlToSqlBuilder<__VA_ARGS__> }

void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    ConverterTableFiller<SqlToSqlConverterBuilder>::Fill(table, SQL_TO_SQL_CONVERTER_CELLS, {
        ORVEX_SQL_TO_SQL_BUILDER(VarLenToBinCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToExactNumCvt<char*>),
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
        ORVEX_SQL_TO_SQL_BUILDER(VarLenToBinCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(CharToExactNumCvt<wchar_t*>),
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
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToIntervalCvt),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToCharCvt),
        ORVEX_SQL_TO_SQL_BUILDER(SENExactNumToWCharCvt),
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
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<short, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<short, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<int, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, unsigned char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToNumRangeCvt<long long, unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<float>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSENExactNumCvt<double>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<TDWTime>),
        ORVEX_SQL_TO_SQL_BUILDER(TimeCvt<TDWTimestamp>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<char*>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<wchar_t*>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<TDWDate>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<TDWTime>),
        ORVEX_SQL_TO_SQL_BUILDER(TimestampCvt<TDWTimestamp>),
    });
}

#undef ORVEX_SQL_TO_SQL_BUILDER

} // namespace Support
} // namespace Orvex
