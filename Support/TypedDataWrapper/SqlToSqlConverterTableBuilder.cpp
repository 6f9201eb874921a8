#include "Support/TypedDataWrapper/SqlToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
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
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<TDWExactNumericType>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<TDWExactNumericType, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<char>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned short>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<int, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned int>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned int, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<long long, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned long long>),
        ORVEX_SQL_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned long long, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_DAY>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_SQL_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_YEAR>),
    });
}

#undef ORVEX_SQL_TO_SQL_BUILDER

} // namespace Support
} // namespace Orvex
