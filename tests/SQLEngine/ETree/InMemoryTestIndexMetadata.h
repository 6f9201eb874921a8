#pragma once

#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "Support/AutoVector.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ETTestSupport {

// The description of an index of an in-memory test table: its key columns are table columns, in
// key order; it accepts every seek and covers exactly its key columns.
class InMemoryTestIndexMetadata : public Orvex::SQLEngine::IUseableIndexMetadata
{
public:
    // Takes the key columns (the vector is left empty); `tableColumns` gives each one's number.
    InMemoryTestIndexMetadata(const Orvex::Support::orvex_wstring& name,
        Orvex::Support::AutoVector<Orvex::SQLEngine::DSIExtIndexColumn>& columns,
        const std::vector<std::uint16_t>& tableColumns, bool isUnique);

    const Orvex::SQLEngine::IUseableIndexMetadata* GetAsUseableIndexMetadata() const override { return this; }
    const Orvex::Support::AutoVector<Orvex::SQLEngine::DSIExtIndexColumn>& GetIndexColumns() const override
    {
        return m_columns;
    }
    const Orvex::Support::orvex_wstring& GetName() const override { return m_name; }
    Orvex::SQLEngine::DSIExtIndexType GetType() const override { return Orvex::SQLEngine::INDEX_OTHER; }
    bool IsPrimaryKey() const override { return false; }
    bool IsUnique() const override { return m_isUnique; }
    bool IsUseable() const override { return true; }

    bool CanSeekNull(std::uint16_t) const override { return true; }
    bool CanFetchUncoveredColumns() const override { return true; }
    const std::set<std::uint16_t>& GetCoveredColumns() const override { return m_covered; }
    bool SupportsColumnCondition(Orvex::SQLEngine::DSIExtColumnConditionType, std::uint16_t) const override
    {
        return true;
    }
    bool GetIndexOpenFlag() const override { return false; }
    bool SupportsPartialKeySeek() const override { return true; }
    const std::map<std::uint16_t, std::uint16_t>& GetColumnMapping() const override { return m_mapping; }
    bool IsBookmarkOrdered() const override { return false; }

    // The table column of key column `position`.
    std::uint16_t GetTableColumn(std::uint16_t position) const { return m_tableColumns.at(position); }

private:
    Orvex::Support::orvex_wstring m_name;
    Orvex::Support::AutoVector<Orvex::SQLEngine::DSIExtIndexColumn> m_columns;
    std::vector<std::uint16_t> m_tableColumns;
    std::map<std::uint16_t, std::uint16_t> m_mapping;
    std::set<std::uint16_t> m_covered;
    bool m_isUnique;
};

} // namespace ETTestSupport
