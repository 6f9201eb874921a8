/*
 * Sets up the lookup from a C type and a SQL type to the function that creates the converter
 * between them. The cell list says by name which builder belongs in a cell, and the list in
 * InitializeCToSqlConverterTable supplies the function behind each name; ConverterTableFiller
 * brings the two together. Later a builder taken from the table receives the metadata of both
 * sides and returns a new converter. Most builders create one fixed class, while those with a
 * character target first look at encodings. The builders keep no state, so what they create
 * depends on the metadata passed in.
 */
#include "Support/TypedDataWrapper/CToSqlConverterTableBuilder.h"

#include "Support/TypedDataWrapper/CToSqlConverterTableCells.h"
#include "Support/TypedDataWrapper/CharacterConverterChoice.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToBitCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/ApproxNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/BitCvt.h"
#include "Support/TypedDataWrapper/Conversions/CBinToFixedLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/CBinToVarLenCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToSENExactNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/CExactNumToWCharCvt.h"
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
#include "Support/TypedDataWrapper/Conversions/GuidToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/GuidToGuidCvt.h"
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
#include "Support/TypedDataWrapper/Conversions/TimeCvt.h"
#include "Support/TypedDataWrapper/Conversions/TimestampCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/UNumToWCharCvt.h"
#include "Support/TypedDataWrapper/Conversions/VarLenToBinCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToApproxNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToNumCvt.h"
#include "Support/TypedDataWrapper/Conversions/WCharToWCharCvt.h"
#include "Support/TypedDataWrapper/ConverterTableFiller.h"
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
AutoPtr<ICToSqlConverter> CToSqlBuilder(const SqlCTypeMetadata&, const SqlTypeMetadata&)
{
    // Each converter class gives its own instance of this template, and so its own function
    // address, which is what lets the table hold plain function pointers. The metadata parameters
    // stay unnamed but must remain, because all builders share the CToSqlConverterBuilder
    // signature. The class needs a default constructor and must derive from ICToSqlConverter.
    // Every call creates a new object and hands it to the AutoPtr, so two conversions never share
    // a converter made here. A class that has to know a length, precision or encoding cannot get
    // it at this point.
    return AutoPtr<ICToSqlConverter>(new Cvt());
}

// A fixed-size value into a character target: the narrow text converter
// when the target's encoding is ASCII-compatible, the wide one otherwise.
template <typename Narrow, typename Wide>
AutoPtr<ICToSqlConverter> CFixedToSqlCharBuilder(const SqlCTypeMetadata&, const SqlTypeMetadata& target)
{
    // The choice is made when a converter is requested, not when the table is filled, because the
    // encoding belongs to the particular target and is unknown at filling time. The source
    // metadata plays no part: its C type is already fixed by the template arguments. For a
    // SQLINTEGER source the arguments are NumToCharCvt<SQLINTEGER> and NumToWCharCvt<SQLINTEGER>,
    // and this test picks one of them for the given target. One table entry can therefore serve
    // targets of both kinds.
    if (CharacterConverterChoice::WritesNarrowText(target))
    {
        // Narrow is the first template argument, so the registrations below must name the narrow
        // class first, as in BitCvt<char*>, BitCvt<wchar_t*>. The compiler accepts the two in
        // either order, since both derive from the same interface. Swapping them would write
        // narrow text for the targets that need wide text, and the other way round; it would also
        // change the registered name, which is spelled from the same arguments.
        return AutoPtr<ICToSqlConverter>(new Narrow());
    }
    // Everything that WritesNarrowText refuses ends up here, so the wide converter is the fallback
    // and there is no failing case. Some pairs use two separate templates, such as UNumToCharCvt
    // and UNumToWCharCvt, others one template with a different pointer type, such as
    // GuidToCharCvt<char*> and GuidToCharCvt<wchar_t*>. Both classes must compile and have a
    // default constructor even if the targets in use only ever take one branch, because both
    // branches are part of each instance.
    return AutoPtr<ICToSqlConverter>(new Wide());
}

// Text between two character types: copied, or re-encoded by the wide or
// the narrow converter, as the two sides' encodings decide.
AutoPtr<ICToSqlConverter> CToSqlIdentCharCvtBuilder(const SqlCTypeMetadata& source, const SqlTypeMetadata& target)
{
    // Unlike the other builders, this one needs both sides, since the source has an encoding of
    // its own: ForCToSql compares source and target, in that order, and Make creates the class
    // that matches its answer. The template arguments are positional: first the interface to
    // return, then the class that copies, the one that re-encodes through wide text and the one
    // for narrow text. Exchanging two of them would still compile but would pair a choice with the
    // wrong conversion. IdentVarLenCvt is also registered on its own below, for cells that need no
    // such choice.
    return CharacterConverterChoice::Make<ICToSqlConverter, IdentVarLenCvt, WCharToWCharCvt<wchar_t*>,
                                          CharToCharCvt<unsigned char*>>(
        CharacterConverterChoice::ForCToSql(source, target));
}

} // namespace

// The builders are registered under the names the cell list spells.
#define ORVEX_C_TO_SQL_BUILDER(...) \
    NamedConverterBuilder<CToSqlConverterBuilder> { #__VA_ARGS__, &CToSqlBuilder<__VA_ARGS__> }
// The name is built from the very text of the arguments, so it must agree with the cell list
// character for character. BitCvt<char*>, BitCvt<wchar_t*> becomes
// "CFixedToSqlCharBuilder<BitCvt<char*>, BitCvt<wchar_t*>>"; writing "char *" would give another
// name. The plain macro above registers the bare class name, without CToSqlBuilder around it. Both
// are variadic because the preprocessor splits at the comma inside CharToIntervalCvt<char*,
// TDW_SQL_INTERVAL_DAY>, and __VA_ARGS__ joins the pieces again. Type names are not resolved, so
// SQLBIGINT stays "SQLBIGINT" in the name, whatever type it stands for.
#define ORVEX_C_TO_SQL_TEXT_BUILDER(...)                                                      \
    NamedConverterBuilder<CToSqlConverterBuilder>                                            \
    {                                                                                        \
        "CFixedToSqlCharBuilder<" #__VA_ARGS__ ">", &CFixedToSqlCharBuilder<__VA_ARGS__> \
    }

// Writes into the caller's table, whose parameter type fixes the number of columns but not of
// rows, so the caller must supply enough rows for the cell list. It has to finish before a builder
// is looked up. To add a conversion, include the converter's header, register it below and name it
// in the cell list with the same spelling. The order of the registrations does not decide which
// cell gets a builder; the name does. A builder that suits several cells is registered once:
// IdentFixedLenCvt<unsigned char> stands with the bit conversions and is not repeated among those
// for unsigned char.
void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*table)[TDW_TYPE_COUNT])
{
    // Entries are grouped by source type. Among the integer pairs the class follows from the two
    // ranges. NumToNumCvt is used where the target spans the whole source range, as from short to
    // int. NumToNumMinCvt is used where a value can only be too low: -1 as signed char lies below
    // unsigned short. NumToNumMaxCvt is used where it can only be too high: 40000 as unsigned
    // short exceeds the 32767 of short. NumToNumRangeCvt covers both ends: 300 and -300 as short
    // both miss char. A new pair should be placed by the same comparison.
    ConverterTableFiller<CToSqlConverterBuilder>::Fill(table, C_TO_SQL_CONVERTER_CELLS, {
        NamedConverterBuilder<CToSqlConverterBuilder> { "CToSqlIdentCharCvtBuilder", &CToSqlIdentCharCvtBuilder },
        ORVEX_C_TO_SQL_BUILDER(CharToBitCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(VarLenToBinCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToExactNumCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<char>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<int>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<long long>),
        ORVEX_C_TO_SQL_BUILDER(CharToNumCvt<unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(CharToApproxNumCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(CharToApproxNumCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(CharToDateCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToTimeCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToTimestampCvt<char*>),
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
        ORVEX_C_TO_SQL_BUILDER(CharToGuidCvt<char*>),
        ORVEX_C_TO_SQL_BUILDER(CharToBitCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(VarLenToBinCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(CharToExactNumCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<char>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<int>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<long long>),
        ORVEX_C_TO_SQL_BUILDER(WCharToNumCvt<unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(WCharToApproxNumCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(WCharToApproxNumCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(CharToDateCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(CharToTimeCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(CharToTimestampCvt<wchar_t*>),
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
        ORVEX_C_TO_SQL_BUILDER(CharToGuidCvt<wchar_t*>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(BitCvt<char*>, BitCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<TDWExactNumericType>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<char>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<int>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<long long>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(BitCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToIntervalCvt),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_BUILDER(CBinToVarLenCvt),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(IdentVarLenCvt),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWExactNumericType>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<char>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<int>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<long long>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWDate>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWTime>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWTimestamp>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWSingleFieldInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWDayHourInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWDayMinuteInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWDaySecondInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWHourMinuteInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWHourSecondInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWMinuteSecondInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWSecondInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWYearMonthInterval>),
        ORVEX_C_TO_SQL_BUILDER(CBinToFixedLenCvt<TDWGuid>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(CExactNumToCharCvt, CExactNumToWCharCvt),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<tagSQL_NUMERIC_STRUCT>),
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
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<tagSQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<tagSQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<tagSQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<tagSQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<tagSQL_NUMERIC_STRUCT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<tagSQL_NUMERIC_STRUCT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(NumToCharCvt<signed char>, NumToWCharCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<signed char, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<signed char, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<signed char, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<signed char, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<signed char, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<signed char, long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<signed char, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<signed char, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<signed char, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<signed char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<signed char, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(UNumToCharCvt<unsigned char>, UNumToWCharCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned char, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned char, double>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(NumToCharCvt<SQLBIGINT>, NumToWCharCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLBIGINT, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<SQLBIGINT, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLBIGINT, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLBIGINT, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLBIGINT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(UNumToCharCvt<SQLUBIGINT>, UNumToWCharCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUBIGINT, long long>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLUBIGINT, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLUBIGINT, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLUBIGINT>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUBIGINT, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(NumToCharCvt<short>, NumToWCharCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<short, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<short, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<short, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<short, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<short, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<short, long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<short, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<short, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<short, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(UNumToCharCvt<unsigned short>, UNumToWCharCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned short, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned short, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<unsigned short, short>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned short, int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned short, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned short, long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned short, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned short, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<unsigned short, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<unsigned short, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(NumToCharCvt<SQLINTEGER>, NumToWCharCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumRangeCvt<SQLINTEGER, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<SQLINTEGER, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLINTEGER, long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMinCvt<SQLINTEGER, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLINTEGER, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLINTEGER, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLINTEGER, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(UNumToCharCvt<SQLUINTEGER>, UNumToWCharCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToBitCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUINTEGER, char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUINTEGER, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUINTEGER, short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUINTEGER, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumMaxCvt<SQLUINTEGER, int>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLUINTEGER, long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLUINTEGER, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLUINTEGER, float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<SQLUINTEGER, double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(NumToSecondIntervalCvt<SQLUINTEGER>),
        ORVEX_C_TO_SQL_BUILDER(NumToSingleFieldIntervalCvt<SQLUINTEGER, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(ApproxNumToCharCvt<float>, ApproxNumToWCharCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToBitCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, char>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, short>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, int>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, long long>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<float, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<float>),
        ORVEX_C_TO_SQL_BUILDER(NumToNumCvt<float, double>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<float, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(ApproxNumToCharCvt<double>, ApproxNumToWCharCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToBitCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(NumToSENExactNumCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, char>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned char>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, short>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned short>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, int>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned int>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, long long>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToNumCvt<double, unsigned long long>),
        ORVEX_C_TO_SQL_BUILDER(DoubleToSingleCvt),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<double>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_DAY>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_HOUR>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MINUTE>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_MONTH>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_SECOND>),
        ORVEX_C_TO_SQL_BUILDER(ApproxNumToSingleFieldIntervalCvt<double, TDW_SQL_INTERVAL_YEAR>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(DateCvt<char*>, DateCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(IdentFixedLenCvt<tagDATE_STRUCT>),
        ORVEX_C_TO_SQL_BUILDER(DateCvt<TDWTimestamp>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(TimeCvt<char*>, TimeCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(TimeCvt<TDWTime>),
        ORVEX_C_TO_SQL_BUILDER(TimeCvt<TDWTimestamp>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(TimestampCvt<char*>, TimestampCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(TimestampCvt<TDWDate>),
        ORVEX_C_TO_SQL_BUILDER(TimestampCvt<TDWTime>),
        ORVEX_C_TO_SQL_BUILDER(TimestampCvt<TDWTimestamp>),
        ORVEX_C_TO_SQL_TEXT_BUILDER(GuidToCharCvt<char*>, GuidToCharCvt<wchar_t*>),
        ORVEX_C_TO_SQL_BUILDER(GuidToGuidCvt),
    });
}

#undef ORVEX_C_TO_SQL_BUILDER
#undef ORVEX_C_TO_SQL_TEXT_BUILDER

} // namespace Support
} // namespace Orvex
