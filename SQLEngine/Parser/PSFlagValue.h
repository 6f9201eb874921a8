/*
 * Numbers the markers a flag node can carry. The values are also positions in the text table of
 * PSFlagParseNode.cpp, so a new or renumbered flag needs its text at the same position:
 * PS_FLAG_PRIMARY_KEY is 17 and finds "PRIMARY KEY" there.
 */
#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The marker carried by a flag node; 16 and 22 are unused.
enum PSFlagValue : std::int32_t
{
    PS_FLAG_ALL = 0,
    PS_FLAG_ALL_PRIVILEGES = 1,
    PS_FLAG_AND = 2,
    PS_FLAG_ANY = 3,
    PS_FLAG_AS = 4,
    PS_FLAG_ASC = 5,
    PS_FLAG_CASCADE = 6,
    PS_FLAG_DEFAULT = 7,
    PS_FLAG_DELETE = 8,
    PS_FLAG_DESC = 9,
    PS_FLAG_DISTINCT = 10,
    PS_FLAG_IS = 11,
    PS_FLAG_NOT = 12,
    PS_FLAG_NOTNULL = 13,
    PS_FLAG_NULL = 14,
    PS_FLAG_OR = 15,
    PS_FLAG_PRIMARY_KEY = 17,
    PS_FLAG_RETURNVAL = 18,
    PS_FLAG_PUBLIC = 19,
    PS_FLAG_RESTRICT = 20,
    PS_FLAG_SELECT = 21,
    PS_FLAG_STAR = 23,
    PS_FLAG_UNIQUE = 24,
    PS_FLAG_USAGE = 25,
    PS_FLAG_USER = 26,
};

} // namespace SQLEngine
} // namespace Orvex
