#pragma once

#include "InMemoryTestIndexMetadata.h"

#include "../ByteOrderBookmarkComparator.h"

#include "SQLEngine/DSIExt/DSIExtIndex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ETTestSupport {

class InMemoryTestTable;

// A sorted index over an in-memory test table: opening takes the key values of every row (NULL
// first, then by value: signed integers by number, character and binary data by bytes) with the
// row's bookmark; a seek keeps the entries that match its equality segments and its condition on
// the next key column. Logs "Open()", "Close()", "Seek(...)" and "Reset()".
class InMemoryTestIndex : public Orvex::SQLEngine::DSIExtIndex
{
public:
    // The table and the description must outlive the index.
    InMemoryTestIndex(InMemoryTestTable& table, const InMemoryTestIndexMetadata& metadata, bool producesBookmarks);

    void Open() override;
    void Close() override;
    Orvex::SQLEngine::IBookmarkComparator* GetBookmarkComparator() const override { return &m_comparator; }
    const Orvex::SQLEngine::IUseableIndexMetadata* GetIndexMetadata() const override { return &m_metadata; }
    bool MoveNext() override;
    bool RetrieveData(std::uint16_t indexColumn, Orvex::Support::SqlData* data, std::intptr_t offset,
        std::intptr_t maxSize) override;
    void Reset() override;
    bool CanProduceTableBookmarks() const override { return m_producesBookmarks; }
    bool IsInBookmarkOrder() const override { return false; }
    // "Seek(all)", or each equality as "=v" and then "notnull" or the range as "[lo,hi)" with "*"
    // for an unbounded end, separated by blanks; integer keys show as numbers, NULL as "NULL".
    void Seek(const Orvex::SQLEngine::DSIExtSeekCondition* condition) override;

    const std::vector<std::string>& CallLog() const { return m_log; }

private:
    struct Key
    {
        bool m_isNull;
        std::string m_bytes;
    };
    struct Entry
    {
        std::vector<Key> m_keys;
        std::uint64_t m_bookmark;
    };

    // Negative, 0 or positive as the key sorts before, with or after the segment's value.
    int Compare(std::uint16_t position, const Key& key, const void* data, std::uint32_t length) const;
    std::string Shown(std::uint16_t position, const void* data, std::uint32_t length) const;
    bool Matches(const Entry& entry, const Orvex::SQLEngine::DSIExtSeekCondition& condition) const;

    InMemoryTestTable& m_table;
    const InMemoryTestIndexMetadata& m_metadata;
    bool m_producesBookmarks;
    mutable SQLEngineTestSupport::ByteOrderBookmarkComparator m_comparator{sizeof(std::uint64_t)};
    std::vector<short> m_keyTypes;
    std::vector<Entry> m_entries;
    // The entries of the current seek, in index order, and the position among them.
    std::vector<std::size_t> m_range;
    std::intptr_t m_position = -1;
    std::vector<std::string> m_log;
};

} // namespace ETTestSupport
