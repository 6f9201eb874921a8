/*
 * Pairs six SQL comparison types with the operator text for each, as a compile-time array of plain
 * rows, so inequality is spelled "<>" and not "!=".
 */
#pragma once

#include "SQLEngine/SEComparisonType.h"

namespace Orvex {
namespace ImpalaODBC {

struct ImpalaComparisonOpRow
{
    SQLEngine::SEComparisonType m_type;
    const char* m_text;
};

constexpr ImpalaComparisonOpRow IMPALA_COMPARISON_OPS[] = {
    { SQLEngine::SE_COMP_EQUAL, "=" },
    { SQLEngine::SE_COMP_NOT_EQUAL, "<>" },
    { SQLEngine::SE_COMP_GREATER_THAN, ">" },
    { SQLEngine::SE_COMP_GREATER_THAN_OR_EQUAL, ">=" },
    { SQLEngine::SE_COMP_LESS_THAN, "<" },
    { SQLEngine::SE_COMP_LESS_THAN_OR_EQUAL, "<=" },
};

} // namespace ImpalaODBC
} // namespace Orvex
