/*
 * Stores rows like its base table and files a key for each of them in an optional index, which
 * then decides the order in which rows are visited. Once SetIndexToCreate has run, each AppendRow
 * opens a set of empty segments that WriteIndexData fills for that row. The key is filed only when
 * the next row is appended or OnFinishedInsertion is called, so that last call is needed for the
 * final row. Seek and Move then take row numbers from the index and position the base table on
 * them.
 */
#include "SQLEngine/Materializer/ETIndexedTemporaryTable.h"

#include "SQLEngine/Materializer/ETIndexComparator.h"
#include "SQLEngine/Materializer/ETTemporaryIndexFactory.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* INDEXED_TABLE_SOURCE_PATH = "TemporaryTable/ETIndexedTemporaryTable";
constexpr unsigned long long MINIMUM_BLOCKS = 1;
} // namespace

ETIndexedTemporaryTable::ETIndexedTemporaryTable(Support::AutoPtr<DSI::TemporaryTableInfo> info,
    ETRelationalExpr* source, unsigned char charWidth, unsigned int blockSize, DSI::ISwapAssistant* assistant)
    : ETTemporaryTable(std::move(info), source, charWidth, blockSize, MINIMUM_BLOCKS, assistant),
      m_pendingSegments(nullptr), m_keyColumnCount(0)
{
}

ETIndexedTemporaryTable::~ETIndexedTemporaryTable()
{
    DeletePendingSegments();
}

void ETIndexedTemporaryTable::DeletePendingSegments()
{
    if (nullptr != m_pendingSegments)
    {
        // A key made over them frees them the same way.
        DSIExtIndexKey discarded(m_pendingSegments);
        m_pendingSegments = nullptr;
    }
}

// The index takes ownership of the comparator, and the returned pointer is only a view of it. The
// number of types fixes how many segments each later row gets, and it has to fit in 16 bits.
ETIndexComparator* ETIndexedTemporaryTable::SetIndexToCreate(const std::vector<Support::SqlTypeMetadata*>& types,
    const std::vector<DSI::DSIColumnMetadata*>& columns, DSIExtCustomBehaviorProvider* provider)
{
    m_keyColumnCount = static_cast<std::uint16_t>(types.size());
    m_index = ETTemporaryIndexFactory::CreateIndexImpl();
    ETIndexComparator* comparator = new ETIndexComparator(types, columns, provider);
    m_index->SetKeyComparator(Support::AutoPtr<ETIndexComparator>(comparator));
    return comparator;
}

void ETIndexedTemporaryTable::InsertIndexKey()
{
    // On the first append there is no earlier row that a key could belong to.
    if ((0 == GetRowCount()) || (m_currentKey.IsNull() && (nullptr == m_pendingSegments)))
    {
        return;
    }
    if (m_currentKey.IsNull())
    {
        m_currentKey.Attach(new DSIExtIndexKey(m_pendingSegments));
        m_pendingSegments = nullptr;
    }
    // The key belongs to the last row already stored: while the third row is being appended the
    // count is still 2, so the key is filed under row 1.
    m_index->Insert(std::move(m_currentKey), static_cast<std::uint64_t>(GetRowCount() - 1));
}

void ETIndexedTemporaryTable::AppendRow(bool makeCurrent)
{
    if (!m_index.IsNull())
    {
        // This must come before the base class appends, because the row number of the waiting key
        // is taken from the current row count.
        InsertIndexKey();
        DeletePendingSegments();
        m_pendingSegments =
            new std::vector<DSIExtIndexKey::Segment>(m_keyColumnCount, DSIExtIndexKey::Segment(nullptr, 0));
    }
    ETTemporaryTable::AppendRow(makeCurrent);
}

void ETIndexedTemporaryTable::WriteIndexData(unsigned short keyColumn, Support::SqlData* value)
{
    if ((nullptr == m_pendingSegments) || (keyColumn >= m_pendingSegments->size()))
    {
        SE_THROW_INVALID_OPR("WriteIndexData", INDEXED_TABLE_SOURCE_PATH);
    }
    DSIExtIndexKey::Segment& segment = (*m_pendingSegments)[keyColumn];
    // Writing a column twice replaces the earlier bytes. The segment is emptied before the new
    // allocation, so a failure there leaves a NULL segment and not a pointer to freed memory.
    delete[] segment.first;
    segment = DSIExtIndexKey::Segment(nullptr, 0);
    if (!value->IsNull())
    {
        const unsigned int length = value->GetLength();
        // An empty value still gets a buffer of one byte with length 0, because a null pointer in
        // a segment means NULL to the comparator.
        unsigned char* bytes = new unsigned char[(0 == length) ? 1 : length];
        std::memcpy(bytes, value->GetBuffer(), length);
        segment = DSIExtIndexKey::Segment(bytes, length);
    }
}

// Turns the segments into a key ahead of filing. After this WriteIndexData throws until the next
// AppendRow, so every key column must be written first.
DSIExtIndexKey* ETIndexedTemporaryTable::GetCurrentKey()
{
    if (m_currentKey.IsNull())
    {
        if (nullptr == m_pendingSegments)
        {
            SE_THROW_INVALID_OPR("GetCurrentKey", INDEXED_TABLE_SOURCE_PATH);
        }
        m_currentKey.Attach(new DSIExtIndexKey(m_pendingSegments));
        // Written segments stay reachable through the key until it is filed.
        m_pendingSegments = nullptr;
    }
    return m_currentKey.Get();
}

void ETIndexedTemporaryTable::OnFinishedInsertion()
{
    if (!m_index.IsNull())
    {
        InsertIndexKey();
        m_index->OnFinishedInsertion();
    }
}

bool ETIndexedTemporaryTable::MoveToRow(std::uint64_t row)
{
    // The base class is named explicitly because this class's own Move would step through the
    // index instead of going to the row.
    return ETTemporaryTable::Move(DSI::DIR_ABSOLUTE, static_cast<std::intptr_t>(row));
}

bool ETIndexedTemporaryTable::Seek(const DSIExtIndexKey& key, DSIExtSeekType type)
{
    if (m_index.IsNull())
    {
        SE_THROW_INVALID_OPR("Seek", INDEXED_TABLE_SOURCE_PATH);
    }
    std::uint64_t row = 0;
    // When the index finds no entry, the table is not moved and the result is false.
    return m_index->Seek(key, type, row) && MoveToRow(row);
}

bool ETIndexedTemporaryTable::Move(DSI::DSIDirection direction, std::intptr_t offset)
{
    if (m_index.IsNull())
    {
        return ETTemporaryTable::Move(direction, offset);
    }
    std::uint64_t row = 0;
    // With an index, each call goes to the next entry in key order; the direction and offset play
    // no part on this path.
    return m_index->Next(row) && MoveToRow(row);
}

} // namespace SQLEngine
} // namespace Orvex
