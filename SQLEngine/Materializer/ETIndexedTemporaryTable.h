#pragma once

#include "SQLEngine/DSIExt/DSIExtIndexKey.h"
#include "SQLEngine/DSIExt/DSIExtSeekType.h"
#include "SQLEngine/Materializer/ETTemporaryTable.h"
#include "SQLEngine/Materializer/ITemporaryIndex.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class DSIExtCustomBehaviorProvider;
class ETIndexComparator;

// A temporary table that files each appended row's key in an in-memory index and, once it has an
// index, moves in index order. Calling order: SetIndexToCreate; per row AppendRow, WriteData for
// the columns and WriteIndexData for each key column; OnFinishedInsertion once; then Seek and Move.
class ETIndexedTemporaryTable : public ETTemporaryTable
{
public:
    // The temporary table with at least one row block.
    ETIndexedTemporaryTable(Support::AutoPtr<DSI::TemporaryTableInfo> info, ETRelationalExpr* source,
        unsigned char charWidth, unsigned int blockSize, DSI::ISwapAssistant* assistant);
    ~ETIndexedTemporaryTable() override;

    // One key column per type, collating sequences from the columns at the same positions. The
    // comparator stays the index's; the caller compares keys with it as the index does.
    ETIndexComparator* SetIndexToCreate(const std::vector<Support::SqlTypeMetadata*>& types,
        const std::vector<DSI::DSIColumnMetadata*>& columns, DSIExtCustomBehaviorProvider* provider);

    // Files the previous row's key first.
    void AppendRow(bool makeCurrent) override;
    // A copy of the value's bytes; NULL for a NULL value.
    void WriteIndexData(unsigned short keyColumn, Support::SqlData* value);
    // The key of the row being written, owned by the table.
    DSIExtIndexKey* GetCurrentKey();
    // Files the last row's key.
    void OnFinishedInsertion();
    // Makes the found row current. "InvalidOperation" without an index.
    bool Seek(const DSIExtIndexKey& key, DSIExtSeekType type);
    // With an index every move is the index's next row, whatever the direction.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;
    // Makes that row current, leaving the index cursor where it is.
    bool MoveToRow(std::uint64_t row);

private:
    void InsertIndexKey();
    void DeletePendingSegments();

    Support::AutoPtr<ITemporaryIndex> m_index;
    std::vector<DSIExtIndexKey::Segment>* m_pendingSegments;
    std::uint16_t m_keyColumnCount;
    Support::AutoPtr<DSIExtIndexKey> m_currentKey;
};

} // namespace SQLEngine
} // namespace Orvex
