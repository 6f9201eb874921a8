/*
 * Lists narrowings of signed integers as a compile-time table and derives a converter class from a
 * row. A row gives the two widths and the target's signedness, together with the type cells the
 * class serves in each direction. NumToNumRangeCvtMember takes a row index, maps the widths to C++
 * types through RangeCvtInteger and names the matching NumToNumRangeCvt. The index is the row's
 * position, so inserting or moving a row can change which class an index stands for.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/NumToNumRangeCvt.h"
#include "Support/TypedDataWrapper/TDWType.h"

#include <cstddef>
#include <cstdint>

namespace Orvex
{
namespace Support
{
/// One row of the range-checked narrowings: the widths and the table cells
/// that take the row's class. The C long types are 32-bit, as SQLINTEGER.
struct NumToNumRangeCvtRow
{
    // The source's signedness has no column: the alias below passes true for it.
    std::uint8_t SourceBytes;
    // Must be smaller than SourceBytes, or the static_assert in NumToNumRangeCvt stops the build
    // once the row's class is instantiated.
    std::uint8_t TargetBytes;
    bool TargetSigned;
    TDWType CToSqlSources[2];
    TDWType CToSqlTarget;
    TDWType SqlToCSource;
    // A plain C type shares a row with one signedness: TDW_SQL_C_SHORT and TDW_SQL_C_LONG sit in
    // signed rows, TDW_SQL_C_TINYINT in unsigned ones.
    TDWType SqlToCTargets[2];
    TDWType SqlToSqlSource;
    TDWType SqlToSqlTarget;
};

// Cells a row does not have hold TDW_SQL_NOTYPE.
constexpr NumToNumRangeCvtRow NUM_TO_NUM_RANGE_CVT_ROWS[] = {
    {2, 1, true, {TDW_SQL_C_SSHORT, TDW_SQL_C_SHORT}, TDW_SQL_STINYINT, TDW_SQL_SSMALLINT, {TDW_SQL_C_STINYINT, TDW_SQL_NOTYPE}, TDW_SQL_SSMALLINT, TDW_SQL_STINYINT},
    {2, 1, false, {TDW_SQL_C_SSHORT, TDW_SQL_C_SHORT}, TDW_SQL_UTINYINT, TDW_SQL_SSMALLINT, {TDW_SQL_C_UTINYINT, TDW_SQL_C_TINYINT}, TDW_SQL_SSMALLINT, TDW_SQL_UTINYINT},
    {4, 1, true, {TDW_SQL_C_SLONG, TDW_SQL_C_LONG}, TDW_SQL_STINYINT, TDW_SQL_SINTEGER, {TDW_SQL_C_STINYINT, TDW_SQL_NOTYPE}, TDW_SQL_SINTEGER, TDW_SQL_STINYINT},
    {4, 1, false, {TDW_SQL_C_SLONG, TDW_SQL_C_LONG}, TDW_SQL_UTINYINT, TDW_SQL_SINTEGER, {TDW_SQL_C_UTINYINT, TDW_SQL_C_TINYINT}, TDW_SQL_SINTEGER, TDW_SQL_UTINYINT},
    {4, 2, true, {TDW_SQL_C_SLONG, TDW_SQL_C_LONG}, TDW_SQL_SSMALLINT, TDW_SQL_SINTEGER, {TDW_SQL_C_SSHORT, TDW_SQL_C_SHORT}, TDW_SQL_SINTEGER, TDW_SQL_SSMALLINT},
    {4, 2, false, {TDW_SQL_C_SLONG, TDW_SQL_C_LONG}, TDW_SQL_USMALLINT, TDW_SQL_SINTEGER, {TDW_SQL_C_USHORT, TDW_SQL_NOTYPE}, TDW_SQL_SINTEGER, TDW_SQL_USMALLINT},
    {8, 1, true, {TDW_SQL_C_SBIGINT, TDW_SQL_NOTYPE}, TDW_SQL_STINYINT, TDW_SQL_SBIGINT, {TDW_SQL_C_STINYINT, TDW_SQL_NOTYPE}, TDW_SQL_SBIGINT, TDW_SQL_STINYINT},
    {8, 1, false, {TDW_SQL_C_SBIGINT, TDW_SQL_NOTYPE}, TDW_SQL_UTINYINT, TDW_SQL_SBIGINT, {TDW_SQL_C_UTINYINT, TDW_SQL_C_TINYINT}, TDW_SQL_SBIGINT, TDW_SQL_UTINYINT},
    {8, 2, true, {TDW_SQL_C_SBIGINT, TDW_SQL_NOTYPE}, TDW_SQL_SSMALLINT, TDW_SQL_SBIGINT, {TDW_SQL_C_SSHORT, TDW_SQL_C_SHORT}, TDW_SQL_SBIGINT, TDW_SQL_SSMALLINT},
    {8, 2, false, {TDW_SQL_C_SBIGINT, TDW_SQL_NOTYPE}, TDW_SQL_USMALLINT, TDW_SQL_SBIGINT, {TDW_SQL_C_USHORT, TDW_SQL_NOTYPE}, TDW_SQL_SBIGINT, TDW_SQL_USMALLINT},
    {8, 4, true, {TDW_SQL_C_SBIGINT, TDW_SQL_NOTYPE}, TDW_SQL_SINTEGER, TDW_SQL_SBIGINT, {TDW_SQL_C_SLONG, TDW_SQL_C_LONG}, TDW_SQL_SBIGINT, TDW_SQL_SINTEGER},
    {8, 4, false, {TDW_SQL_C_SBIGINT, TDW_SQL_NOTYPE}, TDW_SQL_UINTEGER, TDW_SQL_SBIGINT, {TDW_SQL_C_ULONG, TDW_SQL_NOTYPE}, TDW_SQL_SBIGINT, TDW_SQL_UINTEGER},
};

// Taken from the array, so it follows the table when rows are added. It is 12 now: six width
// pairs, each with a signed and an unsigned target.
constexpr std::size_t NUM_TO_NUM_RANGE_CVT_ROW_COUNT = sizeof(NUM_TO_NUM_RANGE_CVT_ROWS) / sizeof(NUM_TO_NUM_RANGE_CVT_ROWS[0]);

/// The integer type of a width and signedness, as the holders keep it.
template <std::uint8_t Bytes, bool Signed>
struct RangeCvtInteger;
template <> struct RangeCvtInteger<1, true> { using Type = signed char; };
template <> struct RangeCvtInteger<1, false> { using Type = unsigned char; };
template <> struct RangeCvtInteger<2, true> { using Type = short; };
template <> struct RangeCvtInteger<2, false> { using Type = unsigned short; };
template <> struct RangeCvtInteger<4, true> { using Type = int; };
template <> struct RangeCvtInteger<4, false> { using Type = unsigned int; };
// The unsigned 8-byte case has no specialization and no row needs one: sources are signed and the
// widest target has 4 bytes.
template <> struct RangeCvtInteger<8, true> { using Type = long long; };

/// The converter class of row Row, one class per pair of widths.
template <std::size_t Row>
using NumToNumRangeCvtMember = NumToNumRangeCvt<
    typename RangeCvtInteger<NUM_TO_NUM_RANGE_CVT_ROWS[Row].SourceBytes, true>::Type,
    typename RangeCvtInteger<NUM_TO_NUM_RANGE_CVT_ROWS[Row].TargetBytes, NUM_TO_NUM_RANGE_CVT_ROWS[Row].TargetSigned>::Type>;
}
}
