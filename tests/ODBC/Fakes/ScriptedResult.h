/*
 * Serves rows held in memory through the DSI result interface. A test declares the columns, adds
 * rows, and hands the result to the code that fetches; Move steps forward through the rows and
 * RetrieveData copies from the current one. Along the way the result records how it was used, such
 * as the number of moves and the largest piece requested, for the test to check.
 */
#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IResult.h"
#include "ODBC/Fakes/FakeDescriptorColumns.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvex::ODBC::Test
{
// A result set whose rows are given as raw cell bytes (no value: NULL). Fixed
// types hold the native bytes of their C representation; character and
// binary cells are served from the requested offset, at most the requested
// size, as the cursor's sources expect.
class ScriptedResult : public DSI::IResult
{
public:
    typedef std::optional<std::string> Cell;

    // `lengths` gives the column sizes, 0 where absent.
    explicit ScriptedResult(const std::vector<SQLSMALLINT>& types, const std::vector<std::uint32_t>& lengths = {})
    {
        for (std::size_t i = 0; i < types.size(); ++i)
        {
            m_columns.AddColumn(MakeColumn(types[i], (i < lengths.size()) ? lengths[i] : 0));
        }
    }

    template <typename T>
    static Cell Fixed(T value)
    {
        // The bytes are in the machine's own order, just as RetrieveData later copies them into
        // the output buffer.
        return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
    }

    // The width is not checked here; a row shorter than the column list makes RetrieveData throw
    // when a missing cell is read.
    void AddRow(const std::vector<Cell>& row) { m_rows.push_back(row); }

    // The metadata of column `column` (from 0), to change its encoding.
    Support::SqlTypeMetadata* Metadata(std::uint16_t column) { return m_columns.GetColumn(column)->GetMetadata(); }

    void CloseCursor() override { ++closed; }
    void SetDataNeeded(std::uint16_t column, bool isNeeded) override
    {
        // Grows on demand, so columns that were never mentioned count as not needed.
        if (needed.size() <= column)
        {
            needed.resize(column + 1, false);
        }
        needed[column] = isNeeded;
    }
    bool GetDataNeeded(std::uint16_t column) override { return (column < needed.size()) && needed[column]; }

    bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override
    {
        ++retrievals;
        // A negative size asks for the whole value and sticks: requests of 10, 4 and 20 leave 20,
        // while 10, -1 and 20 leave -1.
        largestRequest = ((maxSize < 0) || (largestRequest < 0)) ? -1 : std::max<std::intptr_t>(largestRequest, maxSize);
        // Before the first Move and after the last row there is no current row, and at() throws
        // instead of reading outside the list.
        const Cell& cell = m_rows.at(m_row).at(column);
        if (!cell)
        {
            out->SetNull(true);
            return false;
        }
        const Support::SqlTypeMetadata* metadata = out->GetMetadata();
        const bool isVariable =
            metadata->IsCharacterType() || metadata->IsWideCharacterType() || metadata->IsBinaryType();
        if (!isVariable)
        {
            // Offset and size play no part for fixed types; the cell must hold exactly the bytes
            // of the column's C type, as Fixed makes them.
            std::memcpy(out->GetBuffer(), cell->data(), cell->size());
            return false;
        }
        // An offset past the end is cut back to it and yields zero bytes. For a 10-byte cell with
        // a maximum of 4, offset 4 copies bytes 4 to 7 and returns true because more remain;
        // offset 8 copies the last 2 and returns false.
        const std::size_t start = std::min(static_cast<std::size_t>(offset), cell->size());
        std::size_t count = cell->size() - start;
        if ((0 <= maxSize) && (static_cast<std::size_t>(maxSize) < count))
        {
            count = static_cast<std::size_t>(maxSize);
        }
        out->SetLength(static_cast<unsigned int>(count));
        std::memcpy(out->GetBuffer(), cell->data() + start, count);
        return start + count < cell->size();
    }

    void MarkCell(std::uint16_t) override {}
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return false; }
    std::uintptr_t GetRowCount() override { return 0; }
    DSI::IColumns* GetSelectColumns() override { return &m_columns; }
    void SetCursorType(DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t size) override { rowsetSizeHint = size; }

    bool Move(DSI::DSIDirection, std::intptr_t) override
    {
        ++moves;
        // Direction and offset are ignored; each call goes one row forward. With two rows the
        // position runs from -1 to 0, 1 and then 2, where it stays and every further call returns
        // false. Without rows the first call already fails.
        if (m_row + 1 >= static_cast<std::ptrdiff_t>(m_rows.size()))
        {
            m_row = static_cast<std::ptrdiff_t>(m_rows.size());
            return false;
        }
        ++m_row;
        return true;
    }

    int closed = 0;
    int moves = 0;
    int retrievals = 0;
    // The largest maximum size asked for; -1 once a whole value was asked for.
    std::intptr_t largestRequest = 0;
    std::uintptr_t rowsetSizeHint = 0;
    std::vector<bool> needed;

private:
    DSI::DSIResultSetColumns m_columns;
    std::vector<std::vector<Cell>> m_rows;
    std::ptrdiff_t m_row = -1;
};
}
