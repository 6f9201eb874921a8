/*
 * Builds the description of an in-memory index, taking over the key columns and deriving the
 * lookups its getters return.
 */
#include "InMemoryTestIndexMetadata.h"

#include <utility>

namespace ETTestSupport {

InMemoryTestIndexMetadata::InMemoryTestIndexMetadata(const Orvex::Support::orvex_wstring& name,
    Orvex::Support::AutoVector<Orvex::SQLEngine::DSIExtIndexColumn>& columns,
    const std::vector<std::uint16_t>& tableColumns, bool isUnique)
    : m_name(name), m_tableColumns(tableColumns), m_isUnique(isUnique)
{
    m_columns.swap(columns);
    for (std::size_t position = 0; position < m_tableColumns.size(); ++position)
    {
        // With tableColumns {4, 1}, table column 4 maps to key position 0 and column 1 to position
        // 1.
        m_mapping[m_tableColumns[position]] = static_cast<std::uint16_t>(position);
        m_covered.insert(m_tableColumns[position]);
    }
}

} // namespace ETTestSupport
