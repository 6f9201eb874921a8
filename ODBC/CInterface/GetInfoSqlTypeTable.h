/*
 * Maps SQLGetInfo information type numbers to the type of their value, as constant inclusive
 * ranges built at compile time. The ranges do not overlap, so a number matches at most one row and
 * the order of the rows does not change the result. Together they cover 0 to 173 without a gap,
 * then 10000 to 10005, 10021 and 10022. Rows are grouped by value type and not by number, so a
 * lookup has to scan them and cannot bisect.
 */
#pragma once

#include "Support/AttributeData.h"

#include <sql.h>

#include <array>

namespace Orvex
{
namespace ODBC
{
// One run of consecutive numbers that share a value type. For example, 150 lies in the row from
// 136 to 170 and is ATTR_UINT32, while 174 and 10006 lie in no row. A new row must stay clear of
// the existing ones, or the answer would depend on which row a scan meets first.
struct InfoTypeRange
{
    // Lowest number of the run, itself included. A single number is written with first equal to
    // last, as in {2, 2}.
    SQLUSMALLINT first;
    // Highest number of the run, also included: {22, 24} covers 22, 23 and 24, so a test needs <=
    // here. With < the rows for single numbers would match nothing.
    SQLUSMALLINT last;
    // Applies to the whole run, so a run must stop where the type changes: 8 is ATTR_INT32, 9 is
    // ATTR_INT16 and 10 is ATTR_WSTRING. This is also why 135, an ATTR_UINT_NATIVE, splits the
    // ATTR_UINT32 numbers around it into 117 to 134 and 136 to 170.
    Support::AttributeType type;
};

// The value type of every SQLGetInfo information type the driver knows,
// grouped by type; any number outside these ranges is unknown.
constexpr std::array<InfoTypeRange, 91> GET_INFO_SQL_TYPES = {
    InfoTypeRange{2, 2, Support::ATTR_WSTRING},
    InfoTypeRange{6, 6, Support::ATTR_WSTRING},
    InfoTypeRange{7, 7, Support::ATTR_WSTRING},
    InfoTypeRange{10, 10, Support::ATTR_WSTRING},
    InfoTypeRange{11, 11, Support::ATTR_WSTRING},
    InfoTypeRange{13, 13, Support::ATTR_WSTRING},
    InfoTypeRange{14, 14, Support::ATTR_WSTRING},
    InfoTypeRange{16, 16, Support::ATTR_WSTRING},
    InfoTypeRange{17, 17, Support::ATTR_WSTRING},
    InfoTypeRange{18, 18, Support::ATTR_WSTRING},
    InfoTypeRange{19, 19, Support::ATTR_WSTRING},
    InfoTypeRange{20, 20, Support::ATTR_WSTRING},
    InfoTypeRange{21, 21, Support::ATTR_WSTRING},
    InfoTypeRange{25, 25, Support::ATTR_WSTRING},
    InfoTypeRange{27, 27, Support::ATTR_WSTRING},
    InfoTypeRange{29, 29, Support::ATTR_WSTRING},
    InfoTypeRange{36, 36, Support::ATTR_WSTRING},
    InfoTypeRange{37, 37, Support::ATTR_WSTRING},
    InfoTypeRange{38, 38, Support::ATTR_WSTRING},
    InfoTypeRange{39, 39, Support::ATTR_WSTRING},
    InfoTypeRange{40, 40, Support::ATTR_WSTRING},
    InfoTypeRange{41, 41, Support::ATTR_WSTRING},
    InfoTypeRange{42, 42, Support::ATTR_WSTRING},
    InfoTypeRange{45, 45, Support::ATTR_WSTRING},
    InfoTypeRange{47, 47, Support::ATTR_WSTRING},
    InfoTypeRange{73, 73, Support::ATTR_WSTRING},
    InfoTypeRange{77, 77, Support::ATTR_WSTRING},
    InfoTypeRange{87, 87, Support::ATTR_WSTRING},
    InfoTypeRange{89, 89, Support::ATTR_WSTRING},
    InfoTypeRange{90, 90, Support::ATTR_WSTRING},
    InfoTypeRange{94, 94, Support::ATTR_WSTRING},
    InfoTypeRange{103, 103, Support::ATTR_WSTRING},
    InfoTypeRange{111, 111, Support::ATTR_WSTRING},
    InfoTypeRange{113, 113, Support::ATTR_WSTRING},
    InfoTypeRange{171, 171, Support::ATTR_WSTRING},
    InfoTypeRange{10000, 10000, Support::ATTR_WSTRING},
    InfoTypeRange{10002, 10002, Support::ATTR_WSTRING},
    InfoTypeRange{10003, 10003, Support::ATTR_WSTRING},
    InfoTypeRange{10004, 10004, Support::ATTR_WSTRING},
    InfoTypeRange{0, 1, Support::ATTR_UINT16},
    InfoTypeRange{22, 24, Support::ATTR_UINT16},
    InfoTypeRange{28, 28, Support::ATTR_UINT16},
    InfoTypeRange{30, 35, Support::ATTR_UINT16},
    InfoTypeRange{46, 46, Support::ATTR_UINT16},
    InfoTypeRange{74, 74, Support::ATTR_UINT16},
    InfoTypeRange{75, 75, Support::ATTR_UINT16},
    InfoTypeRange{84, 84, Support::ATTR_UINT16},
    InfoTypeRange{85, 85, Support::ATTR_UINT16},
    InfoTypeRange{88, 88, Support::ATTR_UINT16},
    InfoTypeRange{93, 93, Support::ATTR_UINT16},
    InfoTypeRange{97, 101, Support::ATTR_UINT16},
    InfoTypeRange{106, 106, Support::ATTR_UINT16},
    InfoTypeRange{107, 107, Support::ATTR_UINT16},
    InfoTypeRange{114, 114, Support::ATTR_UINT16},
    InfoTypeRange{116, 116, Support::ATTR_UINT16},
    InfoTypeRange{10005, 10005, Support::ATTR_UINT16},
    InfoTypeRange{9, 9, Support::ATTR_INT16},
    InfoTypeRange{12, 12, Support::ATTR_INT16},
    InfoTypeRange{15, 15, Support::ATTR_INT16},
    InfoTypeRange{8, 8, Support::ATTR_INT32},
    InfoTypeRange{43, 43, Support::ATTR_INT32},
    InfoTypeRange{78, 80, Support::ATTR_INT32},
    InfoTypeRange{83, 83, Support::ATTR_INT32},
    InfoTypeRange{86, 86, Support::ATTR_INT32},
    InfoTypeRange{26, 26, Support::ATTR_UINT32},
    InfoTypeRange{44, 44, Support::ATTR_UINT32},
    InfoTypeRange{48, 72, Support::ATTR_UINT32},
    InfoTypeRange{81, 81, Support::ATTR_UINT32},
    InfoTypeRange{82, 82, Support::ATTR_UINT32},
    InfoTypeRange{91, 91, Support::ATTR_UINT32},
    InfoTypeRange{92, 92, Support::ATTR_UINT32},
    InfoTypeRange{95, 95, Support::ATTR_UINT32},
    InfoTypeRange{96, 96, Support::ATTR_UINT32},
    InfoTypeRange{102, 102, Support::ATTR_UINT32},
    InfoTypeRange{104, 104, Support::ATTR_UINT32},
    InfoTypeRange{105, 105, Support::ATTR_UINT32},
    InfoTypeRange{108, 110, Support::ATTR_UINT32},
    InfoTypeRange{112, 112, Support::ATTR_UINT32},
    InfoTypeRange{115, 115, Support::ATTR_UINT32},
    InfoTypeRange{117, 134, Support::ATTR_UINT32},
    InfoTypeRange{136, 170, Support::ATTR_UINT32},
    InfoTypeRange{172, 172, Support::ATTR_UINT32},
    InfoTypeRange{173, 173, Support::ATTR_UINT32},
    InfoTypeRange{10001, 10001, Support::ATTR_UINT32},
    InfoTypeRange{10021, 10021, Support::ATTR_UINT32},
    InfoTypeRange{10022, 10022, Support::ATTR_UINT32},
    InfoTypeRange{3, 3, Support::ATTR_UINT_NATIVE},
    InfoTypeRange{4, 4, Support::ATTR_UINT_NATIVE},
    InfoTypeRange{5, 5, Support::ATTR_UINT_NATIVE},
    InfoTypeRange{76, 76, Support::ATTR_UINT_NATIVE},
    InfoTypeRange{135, 135, Support::ATTR_UINT_NATIVE},
};
}
}
