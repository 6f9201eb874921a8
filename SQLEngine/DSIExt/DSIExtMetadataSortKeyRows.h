#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The columns, counted from 0 in the result's order, by which one catalog result is sorted,
// every key ascending.
struct DSIExtMetadataSortKeyRow
{
    std::int32_t m_tableId;
    std::size_t m_count;
    std::uint16_t m_columns[8];
};

// One row per metadata table id. SQLForeignKeys (7) sorts by the rows below, chosen by which
// table the request names.
constexpr DSIExtMetadataSortKeyRow DSIEXT_METADATA_SORT_KEY_ROWS[] = {
    {0, 4, {3, 0, 1, 2}},
    {1, 1, {0}},
    {2, 1, {1}},
    {3, 1, {3}},
    {4, 5, {0, 1, 2, 5, 4}},
    {5, 4, {0, 1, 2, 16}},
    {6, 5, {0, 1, 2, 3, 6}},
    {7, 0, {}},
    {8, 4, {0, 1, 2, 4}},
    {9, 1, {0}},
    {10, 8, {0, 1, 2, 3, 6, 4, 5, 7}},
    {11, 3, {0, 1, 2}},
    {12, 5, {0, 1, 2, 19, 17}},
    {13, 2, {1, 0}},
    {14, 2, {0, 1}},
};

// SQLForeignKeys naming the primary-key table: by the foreign-key table and KEY_SEQ.
constexpr DSIExtMetadataSortKeyRow DSIEXT_FOREIGN_KEYS_BY_PK_TABLE_SORT_KEYS = {7, 4, {4, 5, 6, 8}};

// SQLForeignKeys naming only the foreign-key table: by the primary-key table and KEY_SEQ.
constexpr DSIExtMetadataSortKeyRow DSIEXT_FOREIGN_KEYS_BY_FK_TABLE_SORT_KEYS = {7, 4, {0, 1, 2, 8}};

} // namespace SQLEngine
} // namespace Orvex
