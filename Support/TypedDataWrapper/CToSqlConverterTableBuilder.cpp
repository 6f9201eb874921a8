#include "Support/TypedDataWrapper/CToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/ConverterTableFiller.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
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
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_YEAR>),
    });
}

#undef ORVEX_C_TO_SQL_BUILDER
#undef ORVEX_C_TO_SQL_TEXT_BUILDER

} // namespace Support
} // namespace Orvex
