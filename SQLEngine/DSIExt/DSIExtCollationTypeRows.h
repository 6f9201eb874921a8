/*
 * Maps collation type numbers to their lower-case keywords in a constant table.
 */
#pragma once

#include "DSI/DSICollatingSequence.h"

namespace Orvex {
namespace SQLEngine {

struct DSIExtCollationTypeRow
{
    DSI::DSICollationType m_type;
    const char* m_keyword;
};

// Each row's number equals its index, 0 to 12: index 5 holds 5 and "phonebook".
constexpr DSIExtCollationTypeRow DSIEXT_COLLATION_TYPE_ROWS[] = {
    {0, "standard"},
    {1, "big5han"},
    {2, "dictionary"},
    {3, "direct"},
    {4, "gb2312han"},
    {5, "phonebook"},
    {6, "phonetic"},
    {7, "pinyin"},
    {8, "reformed"},
    {9, "search"},
    {10, "stroke"},
    {11, "traditional"},
    {12, "unihan"},
};

} // namespace SQLEngine
} // namespace Orvex
