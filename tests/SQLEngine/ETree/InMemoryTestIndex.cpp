/*
 * Keeps a sorted copy of a table's key values and lets a caller seek in it and walk the matches.
 * Open builds the entries, Seek collects the positions of the matching ones, MoveNext steps
 * through those, and RetrieveData reads a key of the current one. The calls must come in that
 * order, since opening leaves the range empty and seeking leaves the position before the first
 * match. The table bookmark follows the position and is cleared whenever there is no current
 * entry. Sorting and matching share one comparison, so both agree on the order of keys.
 */
#include "InMemoryTestIndex.h"

#include "InMemoryTestTable.h"

#include "SQLEngine/DSIExt/DSIExtColumnRangeCondition.h"
#include "SQLEngine/DSIExt/DSIExtSeekCondition.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <algorithm>
#include <cstring>

namespace ETTestSupport {

namespace {

const char* const SOURCE_PATH = "tests/SQLEngine/ETree/InMemoryTestIndex.cpp";

bool IsBytes(short sqlType)
{
    return Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance
        ->IsCharacterOrBinaryType(sqlType);
}

// A signed integer of 1, 2, 4 or 8 bytes.
std::int64_t Number(const void* data, std::uint32_t length)
{
    // The width of the stored value picks the integer type. The wider cases copy the bytes out
    // instead of casting the pointer, because key bytes held in a string or a segment need not be
    // aligned for the type. Any other width throws.
    switch (length)
    {
        case 1:
            return *static_cast<const std::int8_t*>(data);
        case 2:
        {
            std::int16_t value;
            std::memcpy(&value, data, sizeof(value));
            return value;
        }
        case 4:
        {
            std::int32_t value;
            std::memcpy(&value, data, sizeof(value));
            return value;
        }
        case 8:
        {
            std::int64_t value;
            std::memcpy(&value, data, sizeof(value));
            return value;
        }
    }
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

} // namespace

InMemoryTestIndex::InMemoryTestIndex(
    InMemoryTestTable& table, const InMemoryTestIndexMetadata& metadata, bool producesBookmarks)
    : m_table(table), m_metadata(metadata), m_producesBookmarks(producesBookmarks)
{
    for (std::size_t position = 0; position < metadata.GetIndexColumns().size(); ++position)
    {
        // The number of types gathered here is also the number of key columns, which Open, the
        // sort and RetrieveData use as their limit.
        m_keyTypes.push_back(metadata.GetIndexColumns()[position]->GetMetadata()->GetSqlType());
    }
}

// Takes a snapshot: rows added to the table or changed later are not seen until the index is
// opened again.
void InMemoryTestIndex::Open()
{
    m_log.push_back("Open()");
    m_entries.clear();
    for (std::size_t row = 0; row < m_table.RowCount(); ++row)
    {
        // The bookmark is the row's number in the table, counted from 0, so it still identifies
        // the row after sorting.
        Entry entry{{}, static_cast<std::uint64_t>(row)};
        for (std::uint16_t position = 0; position < m_keyTypes.size(); ++position)
        {
            Orvex::Support::SqlData* cell = m_table.Cell(row, m_metadata.GetTableColumn(position));
            entry.m_keys.push_back({cell->IsNull(),
                cell->IsNull() ? std::string()
                               : std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength())});
        }
        m_entries.push_back(std::move(entry));
    }
    // A stable sort leaves rows with equal keys in table order, which makes the result the same on
    // each run.
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [this](const Entry& left, const Entry& right)
        {
            for (std::uint16_t position = 0; position < m_keyTypes.size(); ++position)
            {
                const Key& key = left.m_keys[position];
                const Key& other = right.m_keys[position];
                // Compare takes plain bytes on its right side and so can't be told that they are
                // NULL; that case is settled here. Two NULLs must count as equal: Compare would
                // give -1 in both directions, which is not a valid ordering for the sort.
                const int order = other.m_isNull
                    ? (key.m_isNull ? 0 : 1)
                    : Compare(position, key, other.m_bytes.data(), static_cast<std::uint32_t>(other.m_bytes.size()));
                if (0 != order)
                {
                    return order < 0;
                }
            }
            return false;
        });
    // The range holds positions in m_entries, so it must not survive a rebuild of them.
    m_range.clear();
    m_position = -1;
    SetTableBookmark(nullptr);
}

// After this a Seek finds nothing until Open has built the entries again. The log is kept.
void InMemoryTestIndex::Close()
{
    m_log.push_back("Close()");
    m_entries.clear();
    m_range.clear();
    m_position = -1;
    SetTableBookmark(nullptr);
}

int InMemoryTestIndex::Compare(std::uint16_t position, const Key& key, const void* data, std::uint32_t length) const
{
    // NULL sorts before any value. The caller must deal with a NULL on the other side first.
    if (key.m_isNull)
    {
        return -1;
    }
    if (IsBytes(m_keyTypes[position]))
    {
        const int order = std::memcmp(key.m_bytes.data(), data, std::min<std::size_t>(key.m_bytes.size(), length));
        // When the common prefix is equal, the shorter value comes first: "ab" against "abc" gives
        // 2 - 3 = -1.
        return (0 != order) ? order : (static_cast<int>(key.m_bytes.size()) - static_cast<int>(length));
    }
    const std::int64_t left = Number(key.m_bytes.data(), static_cast<std::uint32_t>(key.m_bytes.size()));
    const std::int64_t right = Number(data, length);
    // The numbers are compared rather than subtracted, as a difference of two 64-bit values could
    // overflow.
    return (left < right) ? -1 : ((left > right) ? 1 : 0);
}

std::string InMemoryTestIndex::Shown(std::uint16_t position, const void* data, std::uint32_t length) const
{
    if (nullptr == data)
    {
        return "NULL";
    }
    return IsBytes(m_keyTypes[position]) ? std::string(static_cast<const char*>(data), length)
                                         : std::to_string(Number(data, length));
}

// The equality segments apply to the leading key columns in order, and the optional last condition
// applies to the column right after them. With two segments, for example, it tests key column 2,
// counted from 0.
bool InMemoryTestIndex::Matches(const Entry& entry, const Orvex::SQLEngine::DSIExtSeekCondition& condition) const
{
    const std::vector<Orvex::SQLEngine::DSIExtKeySegment>& segments = condition.GetEqualitySegments();
    for (std::uint16_t position = 0; position < segments.size(); ++position)
    {
        const Key& key = entry.m_keys[position];
        // A NULL segment matches only a NULL key, so NULL equals NULL here. The segment's data is
        // not read in that case.
        if (segments[position].IsNull() ? !key.m_isNull
                                        : (0 != Compare(position, key, segments[position].m_data, segments[position].m_length)))
        {
            return false;
        }
    }
    if (!condition.HasLastColumnCondition())
    {
        return true;
    }
    const std::uint16_t position = static_cast<std::uint16_t>(segments.size());
    // The checked access throws if the condition names more columns than the index has.
    const Key& key = entry.m_keys.at(position);
    // NULL fails either kind of last condition, including a range without a lower end, even though
    // NULL sorts lowest.
    if (key.m_isNull)
    {
        return false;
    }
    const Orvex::SQLEngine::DSIExtColumnRangeCondition* range = condition.GetLastColumnCondition()->GetAsColumnRange();
    // A condition other than a range asks only for a value that is not NULL, which has just been
    // established.
    if (Orvex::SQLEngine::COLUMN_CONDITION_RANGE != condition.GetLastColumnCondition()->GetConditionType())
    {
        return true;
    }
    if (Orvex::SQLEngine::RANGE_ENDPOINT_UNBOUNDED != range->GetMinimumType())
    {
        const Orvex::SQLEngine::DSIExtKeySegment low = range->GetMinimumSegment();
        const int order = Compare(position, key, low.m_data, low.m_length);
        // A key equal to the end is dropped only if that end is exclusive. For the range [5,10),
        // key 5 gives order 0 and stays, while key 10 gives order 0 at the upper end and is left
        // out.
        if ((order < 0) || ((0 == order) && (Orvex::SQLEngine::RANGE_ENDPOINT_EXCLUSIVE == range->GetMinimumType())))
        {
            return false;
        }
    }
    if (Orvex::SQLEngine::RANGE_ENDPOINT_UNBOUNDED != range->GetMaximumType())
    {
        const Orvex::SQLEngine::DSIExtKeySegment high = range->GetMaximumSegment();
        const int order = Compare(position, key, high.m_data, high.m_length);
        if ((order > 0) || ((0 == order) && (Orvex::SQLEngine::RANGE_ENDPOINT_EXCLUSIVE == range->GetMaximumType())))
        {
            return false;
        }
    }
    return true;
}

void InMemoryTestIndex::Seek(const Orvex::SQLEngine::DSIExtSeekCondition* condition)
{
    std::string line;
    // No condition at all selects every entry.
    if (nullptr == condition)
    {
        line = "all";
    }
    else
    {
        const std::vector<Orvex::SQLEngine::DSIExtKeySegment>& segments = condition->GetEqualitySegments();
        for (std::uint16_t position = 0; position < segments.size(); ++position)
        {
            // The blank goes only between parts. Equality with 7 followed by a range from 1 up to
            // but not including 5 is logged as "Seek(=7 [1,5))".
            line += (line.empty() ? "=" : " =") + Shown(position, segments[position].m_data, segments[position].m_length);
        }
        if (condition->HasLastColumnCondition())
        {
            const std::uint16_t position = static_cast<std::uint16_t>(segments.size());
            const Orvex::SQLEngine::DSIExtColumnCondition* last = condition->GetLastColumnCondition();
            std::string shown = "notnull";
            if (Orvex::SQLEngine::COLUMN_CONDITION_RANGE == last->GetConditionType())
            {
                const Orvex::SQLEngine::DSIExtColumnRangeCondition* range = last->GetAsColumnRange();
                const bool hasLow = Orvex::SQLEngine::RANGE_ENDPOINT_UNBOUNDED != range->GetMinimumType();
                const bool hasHigh = Orvex::SQLEngine::RANGE_ENDPOINT_UNBOUNDED != range->GetMaximumType();
                // An unbounded end gets a round bracket, because only an inclusive end gets a
                // square one: no lower end and an inclusive 5 show as "(*,5]".
                shown = std::string(
                            (Orvex::SQLEngine::RANGE_ENDPOINT_INCLUSIVE == range->GetMinimumType()) ? "[" : "(") +
                        (hasLow ? Shown(position, range->GetMinimumSegment().m_data, range->GetMinimumSegment().m_length)
                                : std::string("*")) +
                        "," +
                        (hasHigh ? Shown(position, range->GetMaximumSegment().m_data, range->GetMaximumSegment().m_length)
                                 : std::string("*")) +
                        ((Orvex::SQLEngine::RANGE_ENDPOINT_INCLUSIVE == range->GetMaximumType()) ? "]" : ")");
            }
            line += (line.empty() ? "" : " ") + shown;
        }
    }
    m_log.push_back("Seek(" + line + ")");
    m_range.clear();
    // Every entry is tested rather than searching by halves. Going through them in sorted order
    // keeps the range in index order too.
    for (std::size_t entry = 0; entry < m_entries.size(); ++entry)
    {
        if ((nullptr == condition) || Matches(m_entries[entry], *condition))
        {
            m_range.push_back(entry);
        }
    }
    m_position = -1;
    SetTableBookmark(nullptr);
}

bool InMemoryTestIndex::MoveNext()
{
    // The position stops at the size of the range, so further calls after the end keep returning
    // false. With two matches it goes -1, 0, 1, 2 and then stays at 2.
    if (m_position < static_cast<std::intptr_t>(m_range.size()))
    {
        ++m_position;
    }
    if (m_position >= static_cast<std::intptr_t>(m_range.size()))
    {
        SetTableBookmark(nullptr);
        return false;
    }
    // The pointer refers to the entry's own 8-byte bookmark, which stays in place until Open or
    // Close clears the entries.
    SetTableBookmark(reinterpret_cast<const unsigned char*>(&m_entries[m_range[m_position]].m_bookmark));
    return true;
}

// Keeps the range of the last Seek, so the same matches can be walked again without seeking anew.
void InMemoryTestIndex::Reset()
{
    m_log.push_back("Reset()");
    m_position = -1;
    SetTableBookmark(nullptr);
}

bool InMemoryTestIndex::RetrieveData(
    std::uint16_t indexColumn, Orvex::Support::SqlData* data, std::intptr_t offset, std::intptr_t maxSize)
{
    // A current entry is required: reading before the first MoveNext or after it has returned
    // false throws.
    if ((m_position < 0) || (m_position >= static_cast<std::intptr_t>(m_range.size())) ||
        (indexColumn >= m_keyTypes.size()) || (offset < 0))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const Key& key = m_entries[m_range[m_position]].m_keys[indexColumn];
    if (key.m_isNull)
    {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    // A fixed-size key is copied whole, whatever the offset and maximum size, so the holder must
    // be of a type at least as wide as the key.
    if (!IsBytes(m_keyTypes[indexColumn]))
    {
        std::memcpy(data->GetBuffer(), key.m_bytes.data(), key.m_bytes.size());
        return false;
    }
    // Limiting the start to the key's length keeps the subtraction below from wrapping around; an
    // offset past the end yields 0 bytes.
    const std::size_t start = std::min(key.m_bytes.size(), static_cast<std::size_t>(offset));
    const std::size_t rest = key.m_bytes.size() - start;
    // A negative maximum means no limit. For a key of 10 bytes, offset 4 and maximum 3 leave a
    // rest of 6 and copy 3.
    const std::size_t size = (maxSize < 0) ? rest : std::min(rest, static_cast<std::size_t>(maxSize));
    data->SetLength(static_cast<unsigned int>(size));
    if (0 != size)
    {
        std::memcpy(data->GetBuffer(), key.m_bytes.data() + start, size);
    }
    // True tells the caller that bytes remain after this piece, so it can ask again from a larger
    // offset: 3 of 6 gives true, and a piece that reaches the end gives false.
    return size < rest;
}

} // namespace ETTestSupport
