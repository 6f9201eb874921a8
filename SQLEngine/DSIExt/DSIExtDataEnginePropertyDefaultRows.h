#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// One default data-engine property: a text value, or an unsigned number when the text is null.
struct DSIExtDataEnginePropertyDefaultRow
{
    std::int32_t m_key;
    const char* m_text;
    std::uint32_t m_number;
};

// In key order.
constexpr DSIExtDataEnginePropertyDefaultRow DSIEXT_DATA_ENGINE_PROPERTY_DEFAULTS[] = {
    {0, "N", 0},   // an empty character string counts as NULL
    {1, "Y", 0},   // a join may build a temporary index on its inner side
    {2, "N", 0},   // base tables are read through a cached copy of their rows
    {3, "Y", 0},   // the optimizer reorders joins and optimizes filters
    {4, nullptr, 0}, // algebraic-tree log mask
    {5, "Y", 0},   // duplicate GROUP BY expressions are merged
    {6, "N", 0},   // the parser ignores the connection's SQL limits
    {7, "N", 0},   // the parse tree is logged
    {8, "N", 0},   // execution trees are logged
    {9, "N", 0},   // filters are pushed into tables as index seeks
    {10, "Y", 0},  // a covering index may serve a table without a seek
    {11, "Y", 0},  // a parameter typed from a character or binary neighbour widens its length
};

} // namespace SQLEngine
} // namespace Orvex
