/*
 * Implements a table held in memory that the engine reads and writes like a result set, logging
 * calls as lines of text. Reads use the cursor m_position, which runs from -1 to the row count and
 * must stand on a row for RetrieveData and GetBookmark. Writes use a separate number, m_writeRow,
 * which AppendRow or OnStartRowUpdate must set before WriteData and which OnFinishRowUpdate
 * clears. A bookmark is the row number itself, so a bookmark source can decide which rows next
 * moves visit. CreateIndex puts descriptions into the table's list, where OpenIndex and DropIndex
 * look them up by address.
 */
#include "InMemoryTestTable.h"

#include "ETValueTestSupport.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIException.h"
#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/DSIExt/DSIExtBookmarkSource.h"
#include "InMemoryTestIndex.h"
#include "InMemoryTestIndexMetadata.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <algorithm>

using Orvex::Support::orvex_wstring;
using Orvex::Support::SingletonWrapperT;
using Orvex::Support::SqlData;

namespace ETTestSupport {

namespace {

// Raised errors carry this path and tests compare it as text, so it has to change together with
// the file's place.
const char* const SOURCE_PATH = "tests/SQLEngine/ETree/InMemoryTestTable.cpp";
const char* const CURSOR_TYPE_NOT_SUPPORTED = "CursorTypeNotSupported";
const char* const DIRECTION_NOT_SUPPORTED = "ResultSetTraverseDirNotSupported";
const char* const TEST_CATALOG = "TestCatalog";
const char* const TEST_SCHEMA = "TestSchema";

using Bookmark = std::uint64_t;

// Makes flags read as digits in the log, as in "SetDataNeeded(1, 1)".
std::string Flag(bool value)
{
    return value ? "1" : "0";
}

} // namespace

// Columns, types and specs are filled in the same order, so one column number indexes m_columns,
// m_types, m_specs and the cells of a row alike.
InMemoryTestTable::InMemoryTestTable(std::string name, const std::vector<Column>& columns, Options options)
    : m_name(std::move(name)), m_options(options), m_indexes(false), m_specs(columns)
{
    EnsureTypeFactories();
    Orvex::Support::SqlTypeMetadataFactory factory;
    for (const Column& spec : columns)
    {
        Orvex::DSI::DSIColumnMetadata* columnMetadata = new Orvex::DSI::DSIColumnMetadata();
        columnMetadata->m_name = orvex_wstring(spec.m_name);
        columnMetadata->m_label = columnMetadata->m_name;
        // The parameter was moved into m_name by the initializer list, so the member has to be
        // read here.
        columnMetadata->m_tableName = orvex_wstring(m_name);
        columnMetadata->m_schemaName = orvex_wstring(TEST_SCHEMA);
        columnMetadata->m_catalogName = orvex_wstring(TEST_CATALOG);
        Orvex::Support::SqlTypeMetadata* type = factory.CreateNewSqlTypeMetadata(
            spec.m_sqlType, spec.m_isUnsigned, Orvex::Support::TDW_BUFFER_OWNED);
        // The column owns the type description; the cells' holders only point at it.
        m_columns.AddColumn(new Orvex::DSI::DSIResultSetColumn(type, columnMetadata));
        m_types.push_back(type);
    }
}

InMemoryTestTable::InMemoryTestTable(std::string name, const std::vector<Column>& columns)
    : InMemoryTestTable(std::move(name), columns, Options())
{
}

InMemoryTestTable::~InMemoryTestTable()
{
    // The holders point at the columns' type descriptions: they go first.
    m_rows.clear();
}

// The row is completed in a local first, so a cell that fails to be made leaves m_rows as it was.
// Row numbers are indexes: the first row is 0.
std::size_t InMemoryTestTable::AddRow()
{
    Row row;
    for (Orvex::Support::SqlTypeMetadata* type : m_types)
    {
        row.emplace_back(
            SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance->CreateNewSqlData(type));
        row.back()->SetNull(true);
    }
    m_rows.push_back(std::move(row));
    return m_rows.size() - 1;
}

// Replaces the whole value. The column's write length plays no part here; WriteData cuts the bytes
// to it before calling this.
void InMemoryTestTable::SetBytes(std::size_t row, std::uint16_t column, const std::string& bytes)
{
    SqlData* cell = Cell(row, column);
    if (!SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance->IsCharacterOrBinaryType(
            m_types[column]->GetSqlType()))
    {
        SE_THROW_INVALID_OPR("SetBytes", SOURCE_PATH);
    }
    // The length is set before the buffer is fetched, so the copy goes into a buffer obtained for
    // the new size.
    cell->SetLength(static_cast<unsigned int>(bytes.size()));
    // An empty value copies nothing but still ends up as a non-NULL cell of length 0.
    if (!bytes.empty())
    {
        std::memcpy(cell->GetBuffer(), bytes.data(), bytes.size());
    }
    cell->SetNull(false);
}

void InMemoryTestTable::SetNull(std::size_t row, std::uint16_t column)
{
    Cell(row, column)->SetNull(true);
}

// The bounds check that the setters and Bytes rely on. Rows hold their cells by pointer, so the
// result stays valid while other rows are added, and until its own row is deleted.
SqlData* InMemoryTestTable::Cell(std::size_t row, std::uint16_t column)
{
    if ((row >= m_rows.size()) || (column >= m_types.size()))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return m_rows[row][column].get();
}

int InMemoryTestTable::Calls(const std::string& name) const
{
    // The parenthesis ends the name, so a longer name that merely starts the same is not counted.
    const std::string prefix = name + "(";
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(),
                                          [&prefix](const std::string& line)
                                          { return 0 == line.compare(0, prefix.size(), prefix); }));
}

// Unlike Reset, this also lets go of the bookmark source, so later next moves walk the table's own
// rows. The data-needed flags stay.
void InMemoryTestTable::CloseCursor()
{
    Log([&] { return std::string("CloseCursor()"); });
    m_position = -1;
    m_bookmarkSource = nullptr;
}

void InMemoryTestTable::SetDataNeeded(std::uint16_t column, bool needed)
{
    Log([&] { return "SetDataNeeded(" + std::to_string(column) + ", " + Flag(needed) + ")"; });
    // The flags grow on demand: setting column 3 first makes four flags, with 0 to 2 false. The
    // number is not checked against the table's columns.
    if (column >= m_dataNeeded.size())
    {
        m_dataNeeded.resize(static_cast<std::size_t>(column) + 1, false);
    }
    m_dataNeeded[column] = needed;
}

// A column whose flag was not set yet answers false, also when it lies past the table's columns.
// The query is not logged.
bool InMemoryTestTable::GetDataNeeded(std::uint16_t column)
{
    return (column < m_dataNeeded.size()) && m_dataNeeded[column];
}

// Checks the cursor first and the arguments second, then copies from the cell without changing it
// or the position. The caller reads a long value by raising the offset by the bytes received until
// the answer is false.
bool InMemoryTestTable::RetrieveData(std::uint16_t column, SqlData* out, std::intptr_t offset,
                                     std::intptr_t maxSize)
{
    Log(
        [&]
        {
            return "RetrieveData(" + std::to_string(column) + ", " + std::to_string(offset) + ", " +
                   std::to_string(maxSize) + ")";
        });
    if ((m_position < 0) || (static_cast<std::size_t>(m_position) >= m_rows.size()))
    {
        SE_THROW_INVALID_OPR("RetrieveData", SOURCE_PATH);
    }
    // The types must match because the fixed-size branch copies the cell's full length into the
    // holder's buffer without checking that buffer's size.
    if ((nullptr == out) || (column >= m_types.size()) || (offset < 0) ||
        (out->GetMetadata()->GetSqlType() != m_types[column]->GetSqlType()))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    SqlData* cell = m_rows[static_cast<std::size_t>(m_position)][column].get();
    if (cell->IsNull())
    {
        out->SetNull(true);
        return false;
    }
    // Clears a NULL left from an earlier read, as callers may reuse one holder for several rows.
    out->SetNull(false);
    const std::size_t length = cell->GetLength();
    if (!SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance->IsCharacterOrBinaryType(
            m_types[column]->GetSqlType()))
    {
        std::memcpy(out->GetBuffer(), cell->GetBuffer(), length);
        return false;
    }
    // For "abcdef" with offset 2 and maxSize 3, start is 2, rest 4 and size 3: "cde" is copied and
    // the answer is true. The next call at offset 5 copies "f" and answers false. An offset past
    // the end is cut to the length and gives an empty piece.
    const std::size_t start = std::min(length, static_cast<std::size_t>(offset));
    const std::size_t rest = length - start;
    const std::size_t size = (maxSize < 0) ? rest : std::min(rest, static_cast<std::size_t>(maxSize));
    out->SetLength(static_cast<unsigned int>(size));
    if (0 != size)
    {
        std::memcpy(out->GetBuffer(), static_cast<const unsigned char*>(cell->GetBuffer()) + start, size);
    }
    return size < rest;
}

bool InMemoryTestTable::HasRowCount()
{
    return m_options.m_rowCountKnown;
}

std::uintptr_t InMemoryTestTable::GetRowCount()
{
    return m_options.m_rowCountKnown ? static_cast<std::uintptr_t>(m_rows.size()) : ~std::uintptr_t(0);
}

// Checks the type without storing it; what Move allows depends on m_scrollable alone.
void InMemoryTestTable::SetCursorType(Orvex::DSI::DSICursorType type)
{
    Log([&] { return "SetCursorType(" + std::to_string(static_cast<std::int32_t>(type)) + ")"; });
    if (!m_options.m_scrollable && (Orvex::DSI::CURSOR_FORWARD_ONLY != type))
    {
        throw Orvex::DSI::DSIException(orvex_wstring(CURSOR_TYPE_NOT_SUPPORTED),
                                       {orvex_wstring(std::to_string(static_cast<std::int32_t>(type)))});
    }
}

// The size is logged and has no effect on how rows are fetched.
void InMemoryTestTable::SetFetchRowsetSize(std::uintptr_t size)
{
    Log([&] { return "SetFetchRowsetSize(" + std::to_string(size) + ")"; });
}

// Logs first, so a refused move shows in the log as well, while the checks come before any change
// to the position. The direction then becomes a target row number, which Place brings into range.
bool InMemoryTestTable::Move(Orvex::DSI::DSIDirection direction, std::intptr_t offset)
{
    Log(
        [&]
        {
            return "Move(" + std::to_string(static_cast<std::int32_t>(direction)) + ", " +
                   std::to_string(offset) + ")";
        });
    if (!m_options.m_scrollable && (Orvex::DSI::DIR_NEXT != direction))
    {
        throw Orvex::DSI::DSIException(orvex_wstring(DIRECTION_NOT_SUPPORTED),
                                       {orvex_wstring(std::to_string(static_cast<std::int32_t>(direction)))});
    }
    if (nullptr != m_bookmarkSource)
    {
        // The source's order is the only one there is.
        if (Orvex::DSI::DIR_NEXT != direction)
        {
            SE_THROW_INVALID_OPR("Move", SOURCE_PATH);
        }
        return MoveThroughSource();
    }
    const std::intptr_t count = static_cast<std::intptr_t>(m_rows.size());
    switch (direction)
    {
    case Orvex::DSI::DIR_FIRST:
        return Place(0);
    case Orvex::DSI::DIR_LAST:
        return Place(count - 1);
    case Orvex::DSI::DIR_NEXT:
        // After the last row this asks for count + 1, which Place turns back into count, so
        // further next moves stay there.
        return Place(m_position + 1);
    case Orvex::DSI::DIR_PRIOR:
        return Place(m_position - 1);
    case Orvex::DSI::DIR_ABSOLUTE:
        // Rows count from 1; a negative offset counts back from the last row.
        return (0 == offset) ? Place(-1) : Place((offset > 0) ? offset - 1 : count + offset);
    case Orvex::DSI::DIR_RELATIVE:
        // Clamped before adding, so that no offset overflows the position.
        return Place(m_position + std::max(-count - 1, std::min(offset, count + 1)));
    }
    // Reached when the direction is none of the values handled above.
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

// Limits the target to -1 through count and answers whether a row is there. With 5 rows, 8 becomes
// 5 and -6 becomes -1, both answering false. In an empty table 0 equals count, so no target is on
// a row.
bool InMemoryTestTable::Place(std::intptr_t row)
{
    const std::intptr_t count = static_cast<std::intptr_t>(m_rows.size());
    m_position = std::max<std::intptr_t>(-1, std::min(row, count));
    return (0 <= m_position) && (m_position < count);
}

// Takes bookmarks until one names an existing row, skipping the others, so a single move may use
// up several of them. When the source runs out, the cursor stands after the last row and reads are
// refused.
bool InMemoryTestTable::MoveThroughSource()
{
    while (m_bookmarkSource->MoveNext())
    {
        const unsigned char* bookmark = m_bookmarkSource->GetBookmark();
        if (nullptr == bookmark)
        {
            SE_THROW_INVALID_OPR("Move", SOURCE_PATH);
        }
        Bookmark row = 0;
        // Copied byte by byte, as a plain byte pointer need not be aligned for a 64-bit number.
        std::memcpy(&row, bookmark, sizeof(row));
        if (row < m_rows.size())
        {
            m_position = static_cast<std::intptr_t>(row);
            return true;
        }
    }
    m_position = static_cast<std::intptr_t>(m_rows.size());
    return false;
}

unsigned short InMemoryTestTable::GetBookmarkSize()
{
    return m_options.m_hasBookmarks ? static_cast<unsigned short>(sizeof(Bookmark)) : 0;
}

// The caller's buffer must hold GetBookmarkSize() bytes. Without a current row there is no number
// to give, so the call is refused.
void InMemoryTestTable::GetBookmark(unsigned char* out)
{
    Log([&] { return std::string("GetBookmark()"); });
    if (!m_options.m_hasBookmarks || (m_position < 0) ||
        (static_cast<std::size_t>(m_position) >= m_rows.size()))
    {
        SE_THROW_INVALID_OPR("GetBookmark", SOURCE_PATH);
    }
    const Bookmark row = static_cast<Bookmark>(m_position);
    std::memcpy(out, &row, sizeof(row));
}

// Sets the cursor directly and leaves a bookmark source where it is, so the next move still takes
// that source's following bookmark.
bool InMemoryTestTable::GotoBookmark(const unsigned char* bookmark)
{
    if (!m_options.m_hasBookmarks || (nullptr == bookmark))
    {
        SE_THROW_INVALID_OPR("GotoBookmark", SOURCE_PATH);
    }
    Bookmark row = 0;
    std::memcpy(&row, bookmark, sizeof(row));
    // Logged after the check, because the line shows the row number read from the bookmark; a
    // refused call therefore leaves no line.
    Log([&] { return "GotoBookmark(" + std::to_string(row) + ")"; });
    // The minimum is taken on the unsigned number, so a huge bookmark becomes the row count before
    // the cast to a signed position.
    m_position = static_cast<std::intptr_t>(std::min<Bookmark>(row, m_rows.size()));
    return row < m_rows.size();
}

void InMemoryTestTable::GetCatalogName(orvex_wstring& out)
{
    out = orvex_wstring(m_options.m_catalogName);
}

void InMemoryTestTable::GetSchemaName(orvex_wstring& out)
{
    out = orvex_wstring(m_options.m_schemaName);
}

void InMemoryTestTable::GetTableName(orvex_wstring& out)
{
    out = orvex_wstring(m_name);
}

Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtIndex>
InMemoryTestTable::OpenIndex(const Orvex::SQLEngine::IUseableIndexMetadata* index, bool, bool produceTableBookmarks)
{
    for (std::uint32_t position = 0; position < m_indexes.GetIndexCount(); ++position)
    {
        if (index == m_indexes.GetIndexMetadata(position))
        {
            Log([&] { return "OpenIndex(" + index->GetName().GetAsUTF8() + ")"; });
            // The cast relies on CreateIndex, the one place in this class that fills the list,
            // adding InMemoryTestIndexMetadata objects. Adding another kind there would break it.
            return Orvex::Support::AutoPtr<Orvex::SQLEngine::DSIExtIndex>(new InMemoryTestIndex(
                *this, *static_cast<const InMemoryTestIndexMetadata*>(index), produceTableBookmarks));
        }
    }
    SE_THROW_INVALID_OPR("OpenIndex", SOURCE_PATH);
}

// The source is rewound and kept, so the same bookmarks are visited again from the first one.
void InMemoryTestTable::Reset()
{
    Log([&] { return std::string("Reset()"); });
    if (nullptr != m_bookmarkSource)
    {
        m_bookmarkSource->Reset();
    }
    m_position = -1;
}

// The table keeps the bare pointer and does not delete it: the source must live until CloseCursor
// or until another source or null is set. Null is accepted without bookmarks too. The cursor does
// not move.
void InMemoryTestTable::SetBookmarkSource(Orvex::SQLEngine::DSIExtBookmarkSource* source)
{
    Log([&] { return std::string("SetBookmarkSource(") + ((nullptr == source) ? "null" : "source") + ")"; });
    if ((nullptr != source) && !m_options.m_hasBookmarks)
    {
        SE_THROW_INVALID_OPR("SetBookmarkSource", SOURCE_PATH);
    }
    m_bookmarkSource = source;
}

// A cell holding the four letters NULL gives the same text as a NULL cell, so callers that must
// tell them apart ask the cell.
std::string InMemoryTestTable::Bytes(std::size_t row, std::uint16_t column)
{
    SqlData* cell = Cell(row, column);
    if (cell->IsNull())
    {
        return "NULL";
    }
    return std::string(static_cast<const char*>(cell->GetBuffer()), cell->GetLength());
}

void InMemoryTestTable::AppendRow()
{
    Log([&] { return std::string("AppendRow()"); });
    m_writeRow = static_cast<std::intptr_t>(AddRow());
}

void InMemoryTestTable::DeleteRow()
{
    Log([&] { return std::string("DeleteRow()"); });
    if ((m_position < 0) || (static_cast<std::size_t>(m_position) >= m_rows.size()))
    {
        SE_THROW_INVALID_OPR("DeleteRow", SOURCE_PATH);
    }
    m_rows.erase(m_rows.begin() + m_position);
    // Deleting row 2 of five puts the cursor on 1, so the next move lands on 2, which now holds
    // the former row 3. Deleting row 0 leaves it before the first row.
    --m_position;
}

void InMemoryTestTable::OnStartRowUpdate()
{
    Log([&] { return std::string("OnStartRowUpdate()"); });
    if ((m_position < 0) || (static_cast<std::size_t>(m_position) >= m_rows.size()))
    {
        SE_THROW_INVALID_OPR("OnStartRowUpdate", SOURCE_PATH);
    }
    // Fixes the row to write by number, so later cursor moves do not change where WriteData puts
    // its values.
    m_writeRow = m_position;
}

void InMemoryTestTable::OnFinishRowUpdate()
{
    Log([&] { return std::string("OnFinishRowUpdate()"); });
    m_writeRow = -1;
}

// Settles first which bytes to write, from the default or from the value, and then stores them by
// the kind of column. NULL, or DEFAULT on a column without one, ends early with a NULL cell.
bool InMemoryTestTable::WriteData(std::uint16_t column, SqlData* value, std::intptr_t offset, bool useDefault)
{
    Log(
        [&]
        {
            const std::string size = (nullptr == value) ? "-"
                                     : value->IsNull()  ? "NULL"
                                                        : std::to_string(value->GetLength());
            return "WriteData(" + std::to_string(column) + ", " + std::to_string(offset) + ", " + Flag(useDefault) +
                   ", " + size + ")";
        });
    if ((m_writeRow < 0) || (column >= m_types.size()) || (offset < 0))
    {
        SE_THROW_INVALID_OPR("WriteData", SOURCE_PATH);
    }
    // Counts down with each call that passes the check above. RefuseWriteAfter(2) lets two through
    // at 2 and 1, refuses the third at 0 and leaves -1, from where further counting moves away
    // from 0.
    if (0 == m_writesBeforeRefusal--)
    {
        SE_THROW_INVALID_OPR("WriteData", SOURCE_PATH);
    }
    const Column& spec = m_specs[column];
    SqlData* cell = m_rows[static_cast<std::size_t>(m_writeRow)][column].get();
    const bool isBytes =
        SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance->IsCharacterOrBinaryType(
            m_types[column]->GetSqlType());
    std::string bytes;
    if (useDefault)
    {
        if (!spec.m_hasDefault)
        {
            cell->SetNull(true);
            return false;
        }
        bytes = spec.m_default;
        // A default replaces the whole value, whatever offset came with it.
        offset = 0;
    }
    else if ((nullptr == value) || value->IsNull())
    {
        if (nullptr == value)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        cell->SetNull(true);
        return false;
    }
    else
    {
        bytes.assign(static_cast<const char*>(value->GetBuffer()), value->GetLength());
    }
    if (!isBytes)
    {
        // A fixed-size value, or a default for such a column, must have exactly the holder's size;
        // the offset is ignored.
        if (bytes.size() != cell->GetLength())
        {
            RefuseSize();
        }
        std::memcpy(cell->GetBuffer(), bytes.data(), bytes.size());
        cell->SetNull(false);
        return false;
    }
    std::string stored = (0 == offset) ? std::string() : Bytes(static_cast<std::size_t>(m_writeRow), column);
    // The cell itself is asked for NULL because Bytes would answer the text "NULL", whose four
    // bytes would pass as a stored value. An offset past the stored bytes would leave a gap and is
    // refused; one equal to their count appends.
    if ((0 != offset) && (cell->IsNull() || (static_cast<std::size_t>(offset) > stored.size())))
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // With "hello" stored, writing "XY" at offset 3 keeps "hel" and gives "helXY".
    stored.resize(static_cast<std::size_t>(offset));
    stored += bytes;
    // The limit applies to the joined value, not to the piece: with a limit of 4, "cdef" written
    // at offset 2 after "ab" is stored as "abcd" and answers true.
    const bool truncated = (0 != spec.m_maxWriteLength) && (stored.size() > spec.m_maxWriteLength);
    if (truncated)
    {
        stored.resize(spec.m_maxWriteLength);
    }
    SetBytes(static_cast<std::size_t>(m_writeRow), column, stored);
    return truncated;
}

// Resolves each key column to its table column number before the list is touched, so an unknown
// column leaves the list unchanged. The index type is logged and not used further.
void InMemoryTestTable::CreateIndex(const orvex_wstring& name, std::vector<Orvex::SQLEngine::DSIExtIndexColumn>& columns,
                                    const orvex_wstring& indexType, bool isUnique)
{
    Log(
        [&]
        {
            std::string names;
            for (Orvex::SQLEngine::DSIExtIndexColumn& column : columns)
            {
                orvex_wstring columnName;
                column.GetName(columnName);
                names += (names.empty() ? "" : " ") + columnName.GetAsUTF8();
            }
            return "CreateIndex(" + name.GetAsUTF8() + ", [" + names + "], " + indexType.GetAsUTF8() + ", " +
                   Flag(isUnique) + ")";
        });
    Orvex::Support::AutoVector<Orvex::SQLEngine::DSIExtIndexColumn> keys;
    std::vector<std::uint16_t> tableColumns;
    for (const Orvex::SQLEngine::DSIExtIndexColumn& column : columns)
    {
        // The key columns are the table's own, found by identity.
        std::uint16_t position = 0;
        Orvex::SQLEngine::DSIExtIndexColumn key(column);
        while ((position < m_columns.GetColumnCount()) &&
               (m_columns.GetColumn(position)->GetMetadata() != key.GetMetadata()))
        {
            ++position;
        }
        if (position == m_columns.GetColumnCount())
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        // Both lists grow together, so entry i of each describes key column i.
        tableColumns.push_back(position);
        keys.push_back(new Orvex::SQLEngine::DSIExtIndexColumn(column));
    }
    Orvex::Support::AutoPtr<Orvex::SQLEngine::IIndexMetadata> owned(
        new InMemoryTestIndexMetadata(name, keys, tableColumns, isUnique));
    m_indexes.AddIndexMetadata(owned);
}

void InMemoryTestTable::DropIndex(const Orvex::SQLEngine::IIndexMetadata* index)
{
    for (std::uint32_t position = 0; position < m_indexes.GetIndexCount(); ++position)
    {
        if (index == m_indexes.GetIndexMetadata(position))
        {
            // The name is read before the removal, after which the description may be gone.
            Log([&] { return "DropIndex(" + index->GetName().GetAsUTF8() + ")"; });
            m_indexes.RemoveIndexMetadata(position);
            return;
        }
    }
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

// Lets the SetFixed template in the header raise the error without needing this file's path
// constant there; WriteData uses it too.
void InMemoryTestTable::RefuseSize()
{
    SE_THROW_INVALID_ARG(SOURCE_PATH);
}

} // namespace ETTestSupport
