// The cursor's fetch and get-data paths over a stub result that costs next to
// nothing, against the stub read on its own: the difference is the layer's.
#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIColumn.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/IResult.h"
#include "ODBC/Cursor/ForwardOnlyCursor.h"
#include "ODBC/Descriptor/ImplicitAppDescriptor.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Exceptions/NoDataException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "bench/support/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sqlext.h>

using namespace Orvex;
using namespace Orvex::Support;

namespace
{
// Measures rowset fetches and piecewise reads through ForwardOnlyCursor, and reads the same
// in-memory result without a cursor for comparison. The BINDINGS table drives both the columns
// StubResult exposes and the buffers bound in the descriptor, so the two sides stay in step. Each
// benchmark installs the singletons before it creates a StubResult, whose constructor already uses
// the metadata factory. The fetch benchmarks leave their row total in the "rows" counter, where
// AllocationCount picks it up on destruction, so that counter must be written before the
// AllocationCount goes out of scope.
constexpr std::intptr_t ROWS = 1000000;
constexpr int COLUMNS = 10;

void InstallSingletons()
{
    // One pointer stands for the whole set: the instances are installed together, so a later call
    // finds this one present and does nothing.
    if (nullptr == SingletonWrapperT<SqlDataTypeUtilities>::s_instance)
    {
        SingletonWrapperT<SqlDataTypeUtilities>::SetInstance(new SqlDataTypeUtilities());
        SingletonWrapperT<SqlCDataTypeUtilities>::SetInstance(new SqlCDataTypeUtilities());
        SingletonWrapperT<SqlTypeMetadataFactory>::SetInstance(new SqlTypeMetadataFactory());
        SingletonWrapperT<SqlDataFactory>::SetInstance(new SqlDataFactory());
        SingletonWrapperT<SqlConverterFactory>::SetInstance(new SqlConverterFactory());
    }
}

struct ColumnBinding
{
    SQLSMALLINT sqlType;
    SQLSMALLINT cType;
    // Bytes per cell in the application's buffer. For columns other than SQL_VARCHAR the stub also
    // copies this many bytes out of m_fixed, so there it must not exceed 8.
    SQLLEN bufferLength;
};

// Ten mixed columns and the C types they are bound as.
const ColumnBinding BINDINGS[COLUMNS] = {
    {SQL_INTEGER, SQL_C_SLONG, 4},
    {SQL_BIGINT, SQL_C_SBIGINT, 8},
    {SQL_DOUBLE, SQL_C_DOUBLE, 8},
    {SQL_VARCHAR, SQL_C_CHAR, 24},
    {SQL_SMALLINT, SQL_C_SSHORT, 2},
    {SQL_REAL, SQL_C_FLOAT, 4},
    {SQL_TINYINT, SQL_C_STINYINT, 1},
    {SQL_BIT, SQL_C_BIT, 1},
    {SQL_VARCHAR, SQL_C_CHAR, 40},
    {SQL_INTEGER, SQL_C_SLONG, 4},
};

// A million rows whose cells come from a small table; text cells honour the
// offset and the maximum size.
class StubResult : public DSI::IResult
{
public:
    // With textBytes left at 0 the text columns cycle through sixteen short strings; a larger
    // value replaces them with a single string of that length.
    explicit StubResult(std::intptr_t rows, std::size_t textBytes = 0) : m_rows(rows)
    {
        for (const ColumnBinding& binding : BINDINGS)
        {
            SqlTypeMetadata* metadata = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
                binding.sqlType, false, TDW_BUFFER_OWNED);
            DSI::DSIColumnMetadata* columnMetadata = new DSI::DSIColumnMetadata();
            columnMetadata->m_columnLength = 40;
            m_columns.AddColumn(new DSI::DSIColumn(metadata, columnMetadata));
        }
        for (int i = 0; i < 16; ++i)
        {
            // The longest of these is "value number 118785" with 19 characters, so it fits the
            // 24-byte and the 40-byte text bindings with its terminator.
            m_texts.push_back("value number " + std::to_string(i * 7919));
        }
        if (0 < textBytes)
        {
            // Drops the short texts; with one entry left, the modulo in RetrieveData picks it for
            // every row.
            m_texts.assign(1, std::string(textBytes, 'x'));
        }
        // Fixed-size cells are the same in every row: a four-byte integer reads 0x11111111, which
        // is 286331153.
        std::memset(m_fixed, 0x11, sizeof(m_fixed));
    }

    // Returns to the position before the first row, so a Move has to follow before any data is
    // read.
    void Rewind() { m_row = -1; }

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }

    // Columns count from 0 here. The return value says whether text remains after this piece;
    // fixed-size cells are delivered whole and return false.
    bool RetrieveData(std::uint16_t column, SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override
    {
        if (SQL_VARCHAR != BINDINGS[column].sqlType)
        {
            std::memcpy(out->GetBuffer(), m_fixed, static_cast<std::size_t>(BINDINGS[column].bufferLength));
            return false;
        }
        // Needs a successful Move first, since m_row starts at -1. Row 17 with sixteen texts uses
        // entry 1.
        const std::string& text = m_texts[static_cast<std::size_t>(m_row) % m_texts.size()];
        const std::size_t start = static_cast<std::size_t>(offset);
        // The subtraction is unsigned, so offset must not lie beyond the end of the text. An
        // offset equal to the size gives an empty piece.
        std::size_t count = text.size() - start;
        // A negative maxSize means no limit, so the rest of the text is delivered at once.
        if ((0 <= maxSize) && (static_cast<std::size_t>(maxSize) < count))
        {
            count = static_cast<std::size_t>(maxSize);
        }
        out->SetLength(static_cast<unsigned int>(count));
        std::memcpy(out->GetBuffer(), text.data() + start, count);
        // For a 1048576-byte text read in pieces of 4096, the piece at offset 1044480 ends exactly
        // at the end and returns false; the ones before it return true.
        return start + count < text.size();
    }

    void MarkCell(std::uint16_t) override {}
    DSI::DSIResultType GetResultType() override { return DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return false; }
    std::uintptr_t GetRowCount() override { return 0; }
    DSI::IColumns* GetSelectColumns() override { return &m_columns; }
    void SetCursorType(DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}

    // Ignores the direction and the offset and steps one row forward. From -1 the first call lands
    // on row 0, and it returns false once m_row reaches m_rows.
    bool Move(DSI::DSIDirection, std::intptr_t) override
    {
        ++m_row;
        return m_row < m_rows;
    }

private:
    DSI::DSIResultSetColumns m_columns;
    std::vector<std::string> m_texts;
    // Eight bytes, enough for the widest fixed-size entries in BINDINGS.
    unsigned char m_fixed[8];
    std::intptr_t m_rows;
    std::intptr_t m_row = -1;
};

// Reports the heap allocations made inside the timed loop per row.
class AllocationCount
{
public:
    explicit AllocationCount(benchmark::State& state) : m_state(state), m_start(Orvex::Bench::HeapAllocations()) {}
    ~AllocationCount()
    {
        // Reads the total that the benchmark stored in the counter. If it is still 0, the rate is
        // reported as 0 instead of dividing by zero.
        const double rows = static_cast<double>(m_state.counters["rows"].value);
        m_state.counters["allocs/row"] =
            benchmark::Counter((0 < rows) ? static_cast<double>(Orvex::Bench::HeapAllocations() - m_start) / rows : 0.0);
    }

private:
    benchmark::State& m_state;
    long long m_start;
};

// The stub on its own: every row moved to and every cell read into one
// holder per column, as the converters' sources do.
void BM_StubAlone(benchmark::State& state)
{
    InstallSingletons();
    StubResult result(ROWS);
    std::vector<std::unique_ptr<SqlData>> holders;
    for (std::uint16_t c = 0; c < COLUMNS; ++c)
    {
        holders.emplace_back(SingletonWrapperT<SqlDataFactory>::s_instance->CreateNewSqlData(
            result.GetSelectColumns()->GetColumn(c)->GetMetadata()));
    }
    const std::intptr_t rowset = state.range(0);
    std::int64_t rows = 0;
    // Creates the map entry before counting starts, so that the insertion itself does not show up
    // as an allocation.
    state.counters["rows"] = 0;
    AllocationCount count(state);
    for (auto _ : state)
    {
        for (std::intptr_t i = 0; i < rowset; ++i)
        {
            // When the rows run out, the stub starts again at row 0 within the same rowset, so
            // every iteration reads exactly rowset rows.
            if (!result.Move(DSI::DIR_NEXT, 0))
            {
                result.Rewind();
                result.Move(DSI::DIR_NEXT, 0);
            }
            for (std::uint16_t c = 0; c < COLUMNS; ++c)
            {
                // RetrieveData never touches the null flag, so it is cleared here before each
                // cell.
                holders[c]->SetNull(false);
                benchmark::DoNotOptimize(result.RetrieveData(c, holders[c].get(), 0, -1));
            }
        }
        rows += rowset;
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetItemsProcessed(rows * COLUMNS);
}

// SQLFetch's work: a rowset of bound columns converted into the
// application's arrays, row-wise or column-wise.
void BM_FetchRowset(benchmark::State& state, bool rowWise)
{
    InstallSingletons();
    const SQLULEN rowset = static_cast<SQLULEN>(state.range(0));
    StubResult result(ROWS);
    ODBC::DiagManager diag(nullptr, orvex_wstring(L""), orvex_wstring(L""));
    ODBC::ImplicitAppDescriptor ard(nullptr, nullptr, nullptr, true, nullptr);

    SQLLEN rowSize = 0;
    std::vector<SQLLEN> offsets;
    for (const ColumnBinding& binding : BINDINGS)
    {
        offsets.push_back(rowSize);
        // Each cell is padded to a multiple of 8 and followed by its length field, which keeps
        // that field aligned. With an 8-byte SQLLEN, a 1-byte cell takes 8 + 8 = 16 bytes, the
        // 24-byte text takes 32 and a whole row 208.
        rowSize += (binding.bufferLength + 7) / 8 * 8 + static_cast<SQLLEN>(sizeof(SQLLEN));
    }
    std::vector<unsigned char> rowBuffer(static_cast<std::size_t>(rowSize) * rowset);
    std::vector<std::vector<unsigned char>> columnData(COLUMNS);
    std::vector<std::vector<SQLLEN>> columnInds(COLUMNS);
    if (rowWise)
    {
        // In ODBC a nonzero bind type is the distance in bytes from one row to the next, so it
        // must equal the rowSize used to lay out the buffer.
        SQLULEN bindType = static_cast<SQLULEN>(rowSize);
        ard.SetField(0, SQL_DESC_BIND_TYPE, &bindType, 0);
    }
    // Descriptor records for columns start at 1, while BINDINGS and the vectors start at 0, hence
    // the c - 1 throughout.
    for (SQLUSMALLINT c = 1; c <= COLUMNS; ++c)
    {
        const ColumnBinding& binding = BINDINGS[c - 1];
        void* data = nullptr;
        SQLLEN* ind = nullptr;
        if (rowWise)
        {
            data = rowBuffer.data() + offsets[c - 1];
            ind = reinterpret_cast<SQLLEN*>(rowBuffer.data() + offsets[c - 1] + (binding.bufferLength + 7) / 8 * 8);
        }
        else
        {
            // Both vectors get their final size before their addresses are taken; resizing them
            // later would leave the descriptor with dangling pointers.
            columnData[c - 1].resize(static_cast<std::size_t>(binding.bufferLength) * rowset);
            columnInds[c - 1].resize(rowset);
            data = columnData[c - 1].data();
            ind = columnInds[c - 1].data();
        }
        SQLSMALLINT cType = binding.cType;
        SQLLEN length = binding.bufferLength;
        ard.SetField(c, SQL_DESC_CONCISE_TYPE, &cType, 0);
        ard.SetField(c, SQL_DESC_OCTET_LENGTH, &length, 0);
        // Comes after the type and the length, because ODBC treats a change to those fields as
        // unbinding the record. The pointer is passed as the value itself, whereas the type and
        // length are passed by address.
        ard.SetField(c, SQL_DESC_DATA_PTR, data, 0);
        ard.SetField(c, SQL_DESC_OCTET_LENGTH_PTR, ind, 0);
        // Length and null indicator share one array, as they do with SQLBindCol.
        ard.SetField(c, SQL_DESC_INDICATOR_PTR, ind, 0);
    }
    std::vector<SQLUSMALLINT> status(rowset);
    SQLULEN fetched = 0;
    std::unique_ptr<ODBC::ForwardOnlyCursor> cursor(new ODBC::ForwardOnlyCursor(&result, &diag, false, true));
    // The first fetch builds the converters; the loop measures the rows.
    cursor->FetchRowset(SQL_FETCH_NEXT, 0, rowset, &ard, status.data(), &fetched);
    std::int64_t rows = 0;
    // Inserted before the AllocationCount exists, as in BM_StubAlone. The inner block then ends
    // the count after the final total is stored and before the remaining cleanup.
    state.counters["rows"] = 0;
    {
        AllocationCount count(state);
        for (auto _ : state)
        {
            if (SQL_NO_DATA == cursor->FetchRowset(SQL_FETCH_NEXT, 0, rowset, &ard, status.data(), &fetched))
            {
                state.PauseTiming();
                // The old cursor goes before the stub is rewound, so two cursors never share the
                // result.
                cursor.reset();
                result.Rewind();
                ard.SetModifiedBoundColumns(true);
                cursor.reset(new ODBC::ForwardOnlyCursor(&result, &diag, false, true));
                // Repeats the untimed first fetch from above the loop, so that the new cursor's
                // setup stays off the clock too.
                cursor->FetchRowset(SQL_FETCH_NEXT, 0, rowset, &ard, status.data(), &fetched);
                state.ResumeTiming();
            }
            rows += static_cast<std::int64_t>(fetched);
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
    state.SetItemsProcessed(rows * COLUMNS);
}

void BM_FetchRowWise(benchmark::State& state)
{
    BM_FetchRowset(state, true);
}

void BM_FetchColumnWise(benchmark::State& state)
{
    BM_FetchRowset(state, false);
}

// A 1 MB text read piecewise with SQLGetData, against the stub handing out
// the same pieces on its own.
void BM_GetDataPieces(benchmark::State& state, bool throughCursor)
{
    InstallSingletons();
    const SQLLEN piece = state.range(0);
    const std::size_t size = 1 << 20;
    StubResult result(ROWS, size);
    ODBC::DiagManager diag(nullptr, orvex_wstring(L""), orvex_wstring(L""));
    ODBC::ImplicitAppDescriptor ard(nullptr, nullptr, nullptr, true, nullptr);
    std::unique_ptr<ODBC::ForwardOnlyCursor> cursor(new ODBC::ForwardOnlyCursor(&result, &diag, false, true));
    // One byte more than the piece leaves room for the terminator, so that each GetData call can
    // deliver a full piece of text.
    std::vector<char> buffer(static_cast<std::size_t>(piece) + 1);
    SqlCData target(SQL_C_CHAR);
    target.SetDataBuffer(buffer.data());
    target.GetMetadata().SetOctetLength(static_cast<SQLULEN>(piece) + 1);
    std::unique_ptr<SqlData> holder(SingletonWrapperT<SqlDataFactory>::s_instance->CreateNewSqlData(
        result.GetSelectColumns()->GetColumn(3)->GetMetadata()));
    std::int64_t bytes = 0;
    for (auto _ : state)
    {
        if (throughCursor)
        {
            // The descriptor has no bound columns, so this positions the cursor on a new row and
            // leaves the text to GetData.
            cursor->FetchRowset(SQL_FETCH_NEXT, 0, 1, &ard, nullptr, nullptr);
            SQLLEN ind = 0;
            try
            {
                // Has no exit condition of its own: GetData ends it by throwing NoDataException
                // once the text is used up.
                for (;;)
                {
                    // Column 4 counts from 1 and is the same column as index 3 in the stub, the
                    // first SQL_VARCHAR.
                    cursor->GetData(4, &target, &ind);
                    // Clears the records after each piece, so that truncation warnings cannot pile
                    // up over the many calls.
                    diag.Clear();
                }
            }
            catch (ODBC::NoDataException&)
            {
            }
        }
        else
        {
            result.Move(DSI::DIR_NEXT, 0);
            // Advancing by piece is exact, because RetrieveData returns true only when it has
            // delivered the full maxSize.
            for (std::intptr_t offset = 0; result.RetrieveData(3, holder.get(), offset, piece); offset += piece)
            {
                std::memcpy(buffer.data(), holder->GetBuffer(), holder->GetLength());
            }
        }
        bytes += static_cast<std::int64_t>(size);
    }
    state.SetBytesProcessed(bytes);
}

void BM_GetDataPiecesStub(benchmark::State& state)
{
    BM_GetDataPieces(state, false);
}

void BM_GetDataPiecesCursor(benchmark::State& state)
{
    BM_GetDataPieces(state, true);
}
}

BENCHMARK(BM_StubAlone)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_FetchRowWise)->Arg(1)->Arg(100)->Arg(1000);
BENCHMARK(BM_FetchColumnWise)->Arg(1)->Arg(100)->Arg(1000);
// The argument is the piece size in bytes: 4096 splits the text into 256 pieces, 65536 into 16.
BENCHMARK(BM_GetDataPiecesStub)->Arg(4096)->Arg(65536);
BENCHMARK(BM_GetDataPiecesCursor)->Arg(4096)->Arg(65536);
