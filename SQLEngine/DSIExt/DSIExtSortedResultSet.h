#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IResult.h"
#include "SQLEngine/Materializer/ETSortedTemporaryTable.h"
#include "SQLEngine/SESortSpec.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class DSIExtCustomBehaviorProvider;
class DSIExtValueSpool;

// A result that reads another result whole into a sorted temporary table at construction and
// then serves its rows in the order of the sort keys, forward only. Catalog columns are declared
// far wider than their values, so the table's slots are sized from the widest value of each
// column, and a non-key column with a value longer than a row keeps of long data is held out
// of the row; values are kept whole, also past their declared size.
class DSIExtSortedResultSet : public DSI::IResult
{
public:
    // Takes the source over and reads it; a null source is an internal error. The provider may
    // be null (the default comparators and collators); nullCollation places NULLs: 2 first in
    // every key, otherwise 1 first in ascending keys and 0 first in descending ones. Errors of
    // the source or the storage leave nothing behind.
    DSIExtSortedResultSet(Support::AutoPtr<DSI::IResult> source, const std::vector<SESortSpec>& keys,
        DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation);

    ~DSIExtSortedResultSet() override;

    DSIExtSortedResultSet(const DSIExtSortedResultSet&) = delete;
    DSIExtSortedResultSet& operator=(const DSIExtSortedResultSet&) = delete;

    void CloseCursor() override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;
    bool GetDataNeeded(std::uint16_t column) override;
    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;
    void MarkCell(std::uint16_t column) override;
    DSI::DSIResultType GetResultType() override;
    bool HasRowCount() override;
    std::uintptr_t GetRowCount() override;

    // The source's columns.
    DSI::IColumns* GetSelectColumns() override;

    // Only forward-only; any other type raises "CursorTypeNotSupported".
    void SetCursorType(DSI::DSICursorType type) override;

    void SetFetchRowsetSize(std::uintptr_t size) override;

    // The first move goes to the first row whatever it asks; later ones pass through.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    void ReadSource(const std::vector<SESortSpec>& keys, DSIExtCustomBehaviorProvider* provider, unsigned int nullCollation);

    // Describes the table's rows from the source's columns and the byte length of each
    // column's widest value.
    void DescribeStoredColumns(
        DSI::IColumns* columns, const std::vector<SESortSpec>& keys, const std::vector<std::uint32_t>& widest);

    // A column of 8-byte positions in the out-of-row values.
    static DSI::IColumn* MakeLocatorColumn();

    // Appends a value to the out-of-row values; returns the locator to store in its place.
    Support::SqlData* MoveOutOfRow(Support::SqlData* value);

    bool RetrieveOutOfRow(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize);

    // Never set: a sort made here is not canceled. Declared first: the table refers to it.
    std::atomic<bool> m_isCanceled{false};
    // The source's columns with each variable-length size fitted to the widest value held,
    // or a locator for a column kept out of the row, which describe the table's rows.
    std::unique_ptr<DSI::DSIResultSetColumns> m_storedColumns;
    std::vector<bool> m_isOutOfRow;
    // Each value of the out-of-row columns, its length first; null when there are none.
    std::unique_ptr<DSIExtValueSpool> m_outOfRowValues;
    std::unique_ptr<Support::SqlData> m_locator;
    Support::AutoPtr<ETSortedTemporaryTable> m_sortedTable;
    Support::AutoPtr<DSI::IResult> m_source;
    bool m_isFirstMoveDone = false;
};

} // namespace SQLEngine
} // namespace Orvex
