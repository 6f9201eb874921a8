#include "Support/TypedDataWrapper/SqlToCConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/SENExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCNumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/STCNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/SqlToCConverterTableCells.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ISqlToCConverter> SqlToCBuilder(const SqlTypeMetadata&, const SqlCTypeMetadata&)
{
    return AutoPtr<ISqlToCConverter>(new Cvt());
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_SQL_TO_C_BUILDER(...) \
    NamedConverterBuilder<SqlToCConverterBuilder> { #__VA_ARGS__, &SqlToCBuilder<__VA_ARGS__> }

void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    ConverterTableFiller<SqlToCConverterBuilder>::Fill(table, SQL_TO_C_CONVERTER_CELLS, {
        ORVEX_SQL_TO_C_BUILDER(VarLenToBinCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(CharToExactNumCvt<char*>),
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
        ORVEX_SQL_TO_C_BUILDER(VarLenToBinCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(CharToExactNumCvt<wchar_t*>),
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
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(NumToIntervalCvt),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned char, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToCharCvt),
        ORVEX_SQL_TO_C_BUILDER(SENExactNumToWCharCvt),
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
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<char>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<char, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<short, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<short, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<short>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<short, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned short, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<int, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<int>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<int, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned int>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned int, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, signed char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, unsigned char>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, unsigned short>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, SQLINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(NumToNumRangeCvt<long long, SQLUINTEGER>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<long long>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<long long, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSecondIntervalCvt<unsigned long long>),
        ORVEX_SQL_TO_C_BUILDER(STCNumToSingleFieldIntervalCvt<unsigned long long, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<float>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<float, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(NumToCExactNumCvt<double>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_DAY>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_HOUR>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_MINUTE>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_MONTH>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_SECOND>),
        ORVEX_SQL_TO_C_BUILDER(STCApproxNumToSingleFieldIntervalCvt<double, SQL_IS_YEAR>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<tagTIME_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimeCvt<tagTIMESTAMP_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<char*>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<wchar_t*>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<tagDATE_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<tagTIME_STRUCT>),
        ORVEX_SQL_TO_C_BUILDER(TimestampCvt<tagTIMESTAMP_STRUCT>),
    });
}

#undef ORVEX_SQL_TO_C_BUILDER

} // namespace Support
} // namespace Orvex
