#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ETTestSupport {

// A table for engine tests held in memory: rows of value holders, one per column, made from
// the column types. It moves forward only or in every direction, has bookmarks (the row number)
// or none, reports its row count or not, keeps the data-needed flags it is given, and logs
// every call that moves, reads or sets something, so a test can check what the engine asked
// and in which order. It takes new rows, writes, deletes and updates as a writable data-engine
// table does, and answers truncation when a written value exceeds its column's write length.
class InMemoryTestTable : public Orvex::SQLEngine::DSIExtResultSet
{
public:
    struct Column
    {
        std::string m_name;
        short m_sqlType;
        bool m_isUnsigned = false;
        // Character and binary columns: the bytes a written value may hold; 0 for no limit.
        std::size_t m_maxWriteLength = 0;
        // The bytes written for DEFAULT; a column without one gets NULL.
        bool m_hasDefault = false;
        std::string m_default = std::string();
    };

    struct Options
    {
        // Every direction and cursor type, rather than next moves and forward-only cursors.
        bool m_scrollable = false;
        bool m_hasBookmarks = false;
        bool m_rowCountKnown = true;
        // Off for long scans, whose log would cost more than the reads.
        bool m_logsCalls = true;
        // The names the table reports for itself; its columns keep the default ones.
        std::string m_catalogName = "TestCatalog";
        std::string m_schemaName = "TestSchema";
    };

    InMemoryTestTable(std::string name, const std::vector<Column>& columns, Options options);
    InMemoryTestTable(std::string name, const std::vector<Column>& columns);
    ~InMemoryTestTable() override;

    // Appends a row of NULL cells and answers its number; fill it through the setters or Cell.
    std::size_t AddRow();
    // Character or binary bytes as they stand (wide characters are given as their bytes).
    void SetBytes(std::size_t row, std::uint16_t column, const std::string& bytes);
    // A fixed-size value; its size must be the holder's.
    template <typename T> void SetFixed(std::size_t row, std::uint16_t column, const T& value)
    {
        Orvex::Support::SqlData* cell = Cell(row, column);
        if (sizeof(T) != cell->GetLength())
        {
            RefuseSize();
        }
        std::memcpy(cell->GetBuffer(), &value, sizeof(T));
        cell->SetNull(false);
    }
    void SetNull(std::size_t row, std::uint16_t column);
    Orvex::Support::SqlData* Cell(std::size_t row, std::uint16_t column);
    std::size_t RowCount() const { return m_rows.size(); }
    // The cell's bytes as they stand; "NULL" for a NULL cell.
    std::string Bytes(std::size_t row, std::uint16_t column);
    // After that many more WriteData calls succeed, the next one raises "InvalidOperation", as a
    // table that refuses a write; the refusal happens once.
    void RefuseWriteAfter(std::size_t writes) { m_writesBeforeRefusal = static_cast<std::intptr_t>(writes); }

    // One line per call, in order, e.g. "Move(2, 0)" or "RetrieveData(1, 0, -1)".
    const std::vector<std::string>& CallLog() const { return m_log; }
    // The calls of that name in the log.
    int Calls(const std::string& name) const;
    void ClearCallLog() { m_log.clear(); }

    // -1 before the first row, the row count after the last.
    std::intptr_t GetPosition() const { return m_position; }

    void CloseCursor() override;
    void SetDataNeeded(std::uint16_t column, bool needed) override;
    bool GetDataNeeded(std::uint16_t column) override;
    // The piece of the current row's cell from `offset` (bytes), at most `maxSize` bytes (-1:
    // the rest); true while bytes remain. Fixed-size values are copied whole. The holder must
    // be of the column's type.
    bool RetrieveData(std::uint16_t column, Orvex::Support::SqlData* out, std::intptr_t offset,
                      std::intptr_t maxSize) override;
    bool HasRowCount() override;
    // All bits set when the count is not reported.
    std::uintptr_t GetRowCount() override;
    Orvex::DSI::IColumns* GetSelectColumns() override { return &m_columns; }
    // A forward-only table refuses any other cursor type with "CursorTypeNotSupported".
    void SetCursorType(Orvex::DSI::DSICursorType type) override;
    void SetFetchRowsetSize(std::uintptr_t size) override;
    // A forward-only table refuses directions other than next with
    // "ResultSetTraverseDirNotSupported". With a bookmark source, next moves visit the rows its
    // bookmarks still lead to.
    bool Move(Orvex::DSI::DSIDirection direction, std::intptr_t offset) override;

    unsigned short GetBookmarkSize() override;
    void GetBookmark(unsigned char* out) override;
    // False for a bookmark past the rows; the position is then after the last row.
    bool GotoBookmark(const unsigned char* bookmark) override;

    void GetCatalogName(Orvex::Support::orvex_wstring& out) override;
    void GetSchemaName(Orvex::Support::orvex_wstring& out) override;
    void GetTableName(Orvex::Support::orvex_wstring& out) override;
    Orvex::SQLEngine::IIndexMetadataList* GetIndexes() override { return &m_indexes; }
    // Only an index of the table's own list; logged as "OpenIndex(name)". The index takes the
    // rows as they stand when it is opened.
    Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtIndex>
    OpenIndex(const Orvex::SQLEngine::IUseableIndexMetadata* index, bool forUpdate, bool seekOnly) override;
    void Reset() override;
    // Only a table with bookmarks takes a source.
    void SetBookmarkSource(Orvex::SQLEngine::DSIExtBookmarkSource* source) override;

    // A new row of NULL cells after the last, written until OnFinishRowUpdate; the position stays.
    void AppendRow() override;
    // Removes the current row; the next move lands on the row after it.
    void DeleteRow() override;
    // The current row is written until OnFinishRowUpdate.
    void OnStartRowUpdate() override;
    void OnFinishRowUpdate() override;
    // Into the row being appended or updated; logged as "WriteData(column, offset, default, size)"
    // with the value's byte count, "NULL", or "-" for no value. Character and binary bytes land at
    // the offset, cutting what stood after it; fixed-size values are copied whole. True when the
    // bytes (or the default) exceed the column's write length: what fits is kept.
    bool WriteData(std::uint16_t column, Orvex::Support::SqlData* value, std::intptr_t offset,
                   bool useDefault) override;

    // Adds a sorted index over the given table columns to the list; logged as "CreateIndex(name,
    // [columns], type, unique)" with the columns' names in the order given.
    void CreateIndex(const Orvex::Support::orvex_wstring& name,
                     std::vector<Orvex::SQLEngine::DSIExtIndexColumn>& columns,
                     const Orvex::Support::orvex_wstring& indexType, bool isUnique) override;
    // Only an index of the table's own list; logged as "DropIndex(name)".
    void DropIndex(const Orvex::SQLEngine::IIndexMetadata* index) override;

private:
    using Row = std::vector<std::unique_ptr<Orvex::Support::SqlData>>;

    [[noreturn]] static void RefuseSize();
    // The line is only made when calls are logged.
    template <typename MakeLine> void Log(MakeLine&& makeLine)
    {
        if (m_options.m_logsCalls)
        {
            m_log.push_back(makeLine());
        }
    }
    // Moves to that row; outside the rows the position stops before the first or after the last.
    bool Place(std::intptr_t row);
    bool MoveThroughSource();

    std::string m_name;
    Options m_options;
    std::vector<Orvex::Support::SqlTypeMetadata*> m_types;
    Orvex::DSI::DSIResultSetColumns m_columns;
    Orvex::SQLEngine::DSIExtIndexMetadataList m_indexes;
    std::vector<Row> m_rows;
    std::vector<bool> m_dataNeeded;
    std::vector<std::string> m_log;
    std::intptr_t m_position = -1;
    Orvex::SQLEngine::DSIExtBookmarkSource* m_bookmarkSource = nullptr;
    std::vector<Column> m_specs;
    // The row WriteData changes; -1 outside an append or update.
    std::intptr_t m_writeRow = -1;
    // -1: writes are never refused.
    std::intptr_t m_writesBeforeRefusal = -1;
};

} // namespace ETTestSupport
