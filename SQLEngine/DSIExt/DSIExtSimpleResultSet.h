#pragma once

#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// A forward-only table without indexes. A subclass supplies the column data, the names, the
// row count and three moves: before the first row, to the next row, and closing.
class DSIExtSimpleResultSet : public DSIExtResultSet
{
public:
    ~DSIExtSimpleResultSet() override = default;

    // Before the first row again, without a bookmark source, then DoCloseCursor.
    void CloseCursor() override;

    // The flags grow to cover the column; columns beyond them are not needed.
    void SetDataNeeded(std::uint16_t column, bool needed) override;
    bool GetDataNeeded(std::uint16_t column) override;

    // Only forward-only; any other type raises "CursorTypeNotSupported".
    void SetCursorType(DSI::DSICursorType type) override;

    // Only next; any other direction raises "ResultSetTraverseDirNotSupported". With a
    // bookmark source the rows are those its bookmarks still lead to.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

    // Always empty.
    IIndexMetadataList* GetIndexes() override;

    // No indexes to open: an internal error.
    Support::AutoPtr<DSIExtIndex> OpenIndex(const IUseableIndexMetadata* index, bool forUpdate, bool seekOnly) override;

    void Reset() override;

    // A source on a table without bookmarks is an internal error.
    void SetBookmarkSource(DSIExtBookmarkSource* source) override;

protected:
    DSIExtSimpleResultSet();

    virtual void DoCloseCursor() = 0;

    virtual void MoveToBeforeFirstRow() = 0;

    // True when a row is there.
    virtual bool MoveToNextRow() = 0;

    void SetCurrentRow(std::int32_t row) { m_currentRow = row; }

    // -1 before the first row, then the number of moves since.
    std::int32_t GetCurrentRow() const { return m_currentRow; }

private:
    std::int32_t m_currentRow = -1;
    std::vector<bool> m_dataNeeded;
    DSIExtIndexMetadataList m_indexes;
    DSIExtBookmarkSource* m_bookmarkSource = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
