/*
 * Maps SQL type codes to functions that create a cell comparator, in a table fixed at compile
 * time. A reader finds the row by type code, looks at its kind and, for OTHER, calls the maker
 * that fits the column's signedness. Character rows carry no makers, because their comparison
 * needs a collator that a maker without arguments couldn't receive.
 */
#pragma once

#include "SQLEngine/Materializer/ETBinaryCellComparator.h"
#include "SQLEngine/Materializer/ETCellComparatorT.h"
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

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

// Character types are compared through a collator, which the caller makes per column.
enum class ETCellComparatorKind
{
    // Both makers are null in these rows, so the kind must be tested before either is called.
    CHARACTER,
    OTHER
};

typedef ICellComparator* (*ETCellComparatorMaker)();

// T needs a default constructor and must derive from ICellComparator. The object comes from new,
// and the caller owns it.
template <typename T>
ICellComparator* MakeETCellComparator()
{
    return new T();
}

struct ETCellComparatorRow
{
    // Signed, since many ODBC type codes are negative, such as SQL_BIGINT with -5.
    short m_sqlType;
    ETCellComparatorKind m_kind;
    ETCellComparatorMaker m_makeSigned;
    ETCellComparatorMaker m_makeUnsigned;
};

using Support::TDWDate;
using Support::TDWDayHourInterval;
using Support::TDWDayMinuteInterval;
using Support::TDWDaySecondInterval;
using Support::TDWExactNumericType;
using Support::TDWGuid;
using Support::TDWHourMinuteInterval;
using Support::TDWHourSecondInterval;
using Support::TDWMinuteSecondInterval;
using Support::TDWSecondInterval;
using Support::TDWSingleFieldInterval;
using Support::TDWTime;
using Support::TDWTimestamp;
using Support::TDWYearMonthInterval;

// These macros fill the last three members of a row, so they must follow the member order of
// ETCellComparatorRow. Here both makers are the same, so a caller can pick by signedness without
// knowing that the type has none.
#define ET_FIXED(T) ETCellComparatorKind::OTHER, &MakeETCellComparator<ETCellComparatorT<T>>, &MakeETCellComparator<ETCellComparatorT<T>>
// Signedness changes the order: the byte 0xFF is -1 and sorts before 0 as signed char, but is 255
// and sorts after it as unsigned char.
#define ET_SIGNED(S, U) ETCellComparatorKind::OTHER, &MakeETCellComparator<ETCellComparatorT<S>>, &MakeETCellComparator<ETCellComparatorT<U>>
#define ET_BINARY ETCellComparatorKind::OTHER, &MakeETCellComparator<ETBinaryCellComparator>, &MakeETCellComparator<ETBinaryCellComparator>
#define ET_CHARACTER ETCellComparatorKind::CHARACTER, nullptr, nullptr

// ETCellComparatorT copies sizeof(T) bytes from each cell, so T must match the stored form:
// SQL_REAL is a float, while SQL_FLOAT is a double like SQL_DOUBLE. Dates, times and timestamps
// are listed under both their ODBC 2 and ODBC 3 codes, which differ in value, so either finds a
// row. A type not listed has no comparator here, and a lookup has to allow for that.
constexpr ETCellComparatorRow ET_CELL_COMPARATOR_ROWS[] = {
    {SQL_CHAR, ET_CHARACTER},
    {SQL_VARCHAR, ET_CHARACTER},
    {SQL_LONGVARCHAR, ET_CHARACTER},
    {SQL_WCHAR, ET_CHARACTER},
    {SQL_WVARCHAR, ET_CHARACTER},
    {SQL_WLONGVARCHAR, ET_CHARACTER},
    {SQL_BINARY, ET_BINARY},
    {SQL_VARBINARY, ET_BINARY},
    {SQL_LONGVARBINARY, ET_BINARY},
    {SQL_BIT, ET_FIXED(unsigned char)},
    {SQL_TINYINT, ET_SIGNED(signed char, unsigned char)},
    {SQL_SMALLINT, ET_SIGNED(short, unsigned short)},
    {SQL_INTEGER, ET_SIGNED(int, unsigned int)},
    {SQL_BIGINT, ET_SIGNED(long long, unsigned long long)},
    {SQL_REAL, ET_FIXED(float)},
    {SQL_FLOAT, ET_FIXED(double)},
    {SQL_DOUBLE, ET_FIXED(double)},
    {SQL_NUMERIC, ET_FIXED(TDWExactNumericType)},
    {SQL_DECIMAL, ET_FIXED(TDWExactNumericType)},
    {SQL_DATE, ET_FIXED(TDWDate)},
    {SQL_TYPE_DATE, ET_FIXED(TDWDate)},
    {SQL_TIME, ET_FIXED(TDWTime)},
    {SQL_TYPE_TIME, ET_FIXED(TDWTime)},
    {SQL_TIMESTAMP, ET_FIXED(TDWTimestamp)},
    {SQL_TYPE_TIMESTAMP, ET_FIXED(TDWTimestamp)},
    {SQL_INTERVAL_YEAR, ET_FIXED(TDWSingleFieldInterval)},
    {SQL_INTERVAL_MONTH, ET_FIXED(TDWSingleFieldInterval)},
    {SQL_INTERVAL_DAY, ET_FIXED(TDWSingleFieldInterval)},
    {SQL_INTERVAL_HOUR, ET_FIXED(TDWSingleFieldInterval)},
    {SQL_INTERVAL_MINUTE, ET_FIXED(TDWSingleFieldInterval)},
    {SQL_INTERVAL_SECOND, ET_FIXED(TDWSecondInterval)},
    {SQL_INTERVAL_YEAR_TO_MONTH, ET_FIXED(TDWYearMonthInterval)},
    {SQL_INTERVAL_DAY_TO_HOUR, ET_FIXED(TDWDayHourInterval)},
    {SQL_INTERVAL_DAY_TO_MINUTE, ET_FIXED(TDWDayMinuteInterval)},
    {SQL_INTERVAL_DAY_TO_SECOND, ET_FIXED(TDWDaySecondInterval)},
    {SQL_INTERVAL_HOUR_TO_MINUTE, ET_FIXED(TDWHourMinuteInterval)},
    {SQL_INTERVAL_HOUR_TO_SECOND, ET_FIXED(TDWHourSecondInterval)},
    {SQL_INTERVAL_MINUTE_TO_SECOND, ET_FIXED(TDWMinuteSecondInterval)},
    {SQL_GUID, ET_FIXED(TDWGuid)},
};

#undef ET_FIXED
#undef ET_SIGNED
#undef ET_BINARY
#undef ET_CHARACTER

} // namespace SQLEngine
} // namespace Orvex
