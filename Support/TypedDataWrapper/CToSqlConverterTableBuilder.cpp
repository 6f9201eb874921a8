#include "Support/TypedDataWrapper/CToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/CToSqlConverterTableCells.h"
#include "Support/TypedDataWrapper/CharacterConverterChoice.h"

namespace Orvex {
namespace Support {

namespace {

// A new converter of the class, whatever the details of the two types.
template <typename Cvt>
AutoPtr<ICToSqlConverter> CToSqlBuilder(const SqlCTypeMetadata&, const SqlTypeMetadata&)
{
    return AutoPtr<ICToSqlConverter>(new Cvt());
}

// A fixed-size value into a character target: the narrow text converter
// when the target's encoding is ASCII-compatible, the wide one otherwise.
template <typename Narrow, typename Wide>
AutoPtr<ICToSqlConverter> CFixedToSqlCharBuilder(const SqlCTypeMetadata&, const SqlTypeMetadata& target)
{
    if (CharacterConverterChoice::WritesNarrowText(target))
    {
        return AutoPtr<ICToSqlConverter>(new Narrow());
    }
    return AutoPtr<ICToSqlConverter>(new Wide());
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_C_TO_SQL_BUILDER(...) \
    NamedConverterBuilder<CToSqlConverterBuilder> { #__VA_ARGS__, &CToSqlBuilder<__VA_ARGS__> }
#define ORVEX_C_TO_SQL_TEXT_BUILDER(...)                                                      \
    NamedConverterBuilder<CToSqlConverterBuilder>                                            \
    {                                                                                        \
        "CFixedToSqlCharBuilder<" #__VA_ARGS__ ">", &CFixedToSqlCharBuilder<__VA_ARGS__> \
    }

void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    ConverterTableFiller<CToSqlConverterBuilder>::Fill(table, C_TO_SQL_CONVERTER_CELLS, {
        ORVEX_C_TO_SQL_BUILDER(VarLenToBinCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToExactNumCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_DAY_TO_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_HOUR_TO_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_HOUR_TO_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_MINUTE_TO_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<char*, TDW_SQL_INTERVAL_YEAR_TO_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(VarLenToBinCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(CharToExactNumCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY_TO_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY_TO_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_DAY_TO_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR_TO_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_HOUR_TO_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_MINUTE_TO_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(CharToIntervalCvt<wchar_t*, TDW_SQL_INTERVAL_YEAR_TO_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToIntervalCvt),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(CExactNumToCharCvt, CExactNumToWCharCvt),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToSENExactNumCvt),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<char>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<int>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<long long>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(CExactNumToNumCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<short, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<short, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(TimeCvt<char*>, TimeCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(TimeCvt<TDWTime>),
        ORVEX_C_TO_SQL_BUILDER(TimeCvt<TDWTimestamp>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(TimestampCvt<char*>, TimestampCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(TimestampCvt<TDWDate>),
        ORVEX_C_TO_SQL_BUILDER(TimestampCvt<TDWTime>),
        ORVEX_C_TO_SQL_BUILDER(TimestampCvt<TDWTimestamp>),
    });
}

#undef ORVEX_C_TO_SQL_BUILDER
#undef ORVEX_C_TO_SQL_TEXT_BUILDER

} // namespace Support
} // namespace Orvex
