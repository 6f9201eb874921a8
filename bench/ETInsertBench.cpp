// A 10 MB long value through INSERT: the statement reads it from its source in pieces of the
// chunk setting and writes each piece into the table, against one plain memcpy of the same bytes
// in the same run. Both the source and the table are in memory and copy their pieces with
// memcpy, so the ratio is the statement's cost per byte moved.

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETInsert.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"

#include <benchmark/benchmark.h>

#include <sql.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace SE = Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;

namespace {

constexpr std::size_t LOB_BYTES = 10 * 1024 * 1024;
constexpr int CHUNK = 65532;
const char* const SOURCE_PATH = "bench/ETInsertBench.cpp";

void EnsureFactories()
{
    using Orvex::Support::SingletonWrapperT;
    // An instance that is already installed is kept, so calling this once per benchmark run
    // neither replaces nor leaks a factory.
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
    }
    if (nullptr == SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance)
    {
        SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::SetInstance(
            new Orvex::Support::SqlTypeMetadataFactory());
    }
}

const std::vector<char>& Lob()
{
    // Built on the first call and shared afterwards, so callers touch it before their timed loop
    // to keep the fill out of the figures.
    static const std::vector<char> lob = [] {
        std::vector<char> bytes(LOB_BYTES);
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            // Steps of 7 visit all 26 letters before repeating, because 7 and 26 share no factor:
            // the value starts a, h, o, v, c.
            bytes[i] = static_cast<char>('a' + (i * 7) % 26);
        }
        return bytes;
    }();
    return lob;
}

// One LONGVARCHAR column.
Orvex::DSI::DSIResultSetColumns* MakeColumns()
{
    // The caller takes ownership of the returned set. The sink and the statement each get one of
    // their own, so neither frees the other's.
    Orvex::DSI::DSIResultSetColumns* columns = new Orvex::DSI::DSIResultSetColumns();
    Orvex::DSI::DSIColumnMetadata* metadata = new Orvex::DSI::DSIColumnMetadata();
    metadata->m_name = Orvex::Support::orvex_wstring("memo");
    columns->AddColumn(new Orvex::DSI::DSIResultSetColumn(
        Orvex::Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
            SQL_LONGVARCHAR, false, Orvex::Support::TDW_BUFFER_OWNED),
        metadata));
    return columns;
}

// A source of one row whose one column is the long value, served in the pieces asked for.
class LobSource : public SE::ETRelationalExpr
{
public:
    void AcceptVisitor(SE::ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    SE::ETNodeType GetNodeType() const override { return SE::ET_NT_PROJECT; }
    unsigned int GetChildCount() const override { return 0; }
    SE::ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG(SOURCE_PATH); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("LobSource"); }
    void Close() override { m_isOpen = false; }
    bool IsOpen() override { return m_isOpen; }
    void Reset() override { m_delivered = false; }
    void Open(Orvex::DSI::DSICursorType) override
    {
        // Opening also rewinds to before the single row, so a source opened again delivers its row
        // again.
        m_isOpen = true;
        m_delivered = false;
    }
    std::uint16_t GetColumnCount() override { return 1; }
    std::size_t GetRowCount() override { return 1; }
    bool IsOffsetSupported() override { return true; }
    bool RetrieveData(std::uint16_t, SE::ETDataRequest& request) override
    {
        const std::vector<char>& lob = Lob();
        const std::size_t offset = static_cast<std::size_t>(request.GetOffset());
        // Clamping the offset keeps the unsigned subtraction from wrapping: an offset at or past
        // the end leaves 0 bytes.
        const std::size_t rest = lob.size() - std::min(offset, lob.size());
        // A negative maximum asks for everything left. With a maximum of 65532, offset 0 gives
        // 65532 bytes, and offset 10485120 (160 full pieces) gives the last 640.
        const std::size_t size =
            (request.GetMaxSize() < 0) ? rest : std::min(rest, static_cast<std::size_t>(request.GetMaxSize()));
        Orvex::Support::SqlData* data = request.GetSqlData();
        data->SetNull(false);
        data->SetLength(static_cast<unsigned int>(size));
        // The buffer pointer is taken only after the length is set, so the copy uses the buffer as
        // it stands for this size.
        std::memcpy(data->GetBuffer(), lob.data() + offset, size);
        // True means more of the value remains after this piece; the piece that reaches the end
        // returns false.
        return size < rest;
    }
    unsigned short GetBookmarkSize() override { return 0; }
    void GetBookmark(unsigned char*) override { SE_THROW_INVALID_OPR("GetBookmark", SOURCE_PATH); }
    bool GotoBookmark(const unsigned char*) override { SE_THROW_INVALID_OPR("GotoBookmark", SOURCE_PATH); }

protected:
    bool DoMove(const SE::ETMoveRequest&) override
    {
        // The first move after Open or Reset succeeds and later ones report the end, whatever
        // direction the request names.
        const bool moved = !m_delivered;
        m_delivered = true;
        return moved;
    }

private:
    bool m_isOpen = false;
    bool m_delivered = false;
};

// A table that keeps only the last row written, in a buffer sized once.
class SinkTable : public SE::DSIExtResultSet
{
public:
    // Sizing the buffer here keeps allocation out of the timed writes. LOB_BYTES is also the upper
    // limit for offset plus length in WriteData, which the last piece of the value reaches
    // exactly.
    SinkTable() : m_columns(MakeColumns()), m_indexes(false) { m_bytes.resize(LOB_BYTES); }

    void CloseCursor() override {}
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t, Orvex::Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    bool HasRowCount() override { return false; }
    // Goes with HasRowCount returning false: the largest value stands in for a count that is not
    // known.
    std::uintptr_t GetRowCount() override { return ~std::uintptr_t(0); }
    Orvex::DSI::IColumns* GetSelectColumns() override { return m_columns.get(); }
    void SetCursorType(Orvex::DSI::DSICursorType) override {}
    bool Move(Orvex::DSI::DSIDirection, std::intptr_t) override { return false; }
    void GetCatalogName(Orvex::Support::orvex_wstring& out) override { out = Orvex::Support::orvex_wstring(""); }
    void GetSchemaName(Orvex::Support::orvex_wstring& out) override { out = Orvex::Support::orvex_wstring(""); }
    void GetTableName(Orvex::Support::orvex_wstring& out) override { out = Orvex::Support::orvex_wstring("sink"); }
    SE::IIndexMetadataList* GetIndexes() override { return &m_indexes; }
    AutoPtr<SE::DSIExtIndex> OpenIndex(const SE::IUseableIndexMetadata*, bool, bool) override
    {
        SE_THROW_INVALID_OPR("OpenIndex", SOURCE_PATH);
    }
    void Reset() override {}
    void SetBookmarkSource(SE::DSIExtBookmarkSource*) override {}
    // Starting each row at length 0 means a row that receives no data cannot pass for the previous
    // one. The old bytes stay and are overwritten.
    void AppendRow() override { m_length = 0; }
    bool WriteData(std::uint16_t, Orvex::Support::SqlData* value, std::intptr_t offset, bool) override
    {
        const std::size_t size = value->GetLength();
        std::memcpy(m_bytes.data() + offset, value->GetBuffer(), size);
        // This is the end of the latest piece, not a running sum, so it equals the value's length
        // only when the pieces arrive in ascending order. Two pieces of 65532 give 65532, then
        // 131064.
        m_length = static_cast<std::size_t>(offset) + size;
        return false;
    }

    std::size_t Length() const { return m_length; }

private:
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    SE::DSIExtIndexMetadataList m_indexes;
    std::vector<char> m_bytes;
    std::size_t m_length = 0;
};

void BM_MemcpyBaseline(benchmark::State& state)
{
    const std::vector<char>& lob = Lob();
    std::vector<char> target(LOB_BYTES);
    for (auto _ : state)
    {
        std::memcpy(target.data(), lob.data(), lob.size());
        // Together with the clobber below, this makes the copied bytes count as used, so the
        // compiler cannot drop the memcpy.
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LOB_BYTES));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

void BM_InsertLob(benchmark::State& state)
{
    EnsureFactories();
    // Called only for its effect: the value is built now and not inside the first timed Execute.
    Lob();
    // The setting is static and outlives this run, so the old value is kept for restoring after
    // the loop.
    const int savedChunk = Orvex::DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize;
    Orvex::DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize = static_cast<int>(state.range(0));
    std::atomic<bool> cancel{false};
    // Shared with the statement's table node, so the length can still be read here after each run.
    SharedPtr<SinkTable> sink(new SinkTable());
    // The statement is built once and executed again in each iteration, so the timing leaves out
    // its construction.
    SE::ETInsert insert(AutoPtr<SE::ETTable>(new SE::ETTable(sink, false)),
        AutoPtr<Orvex::DSI::IColumns>(MakeColumns()), AutoPtr<SE::ETValueList>(new SE::ETValueList()),
        AutoPtr<SE::ETRelationalExpr>(new LobSource()), cancel);
    for (auto _ : state)
    {
        insert.Execute();
        benchmark::DoNotOptimize(sink->Length());
    }
    // Checks the row left by the last iteration; a short or missing write turns the result into an
    // error instead of a flattering rate.
    if (LOB_BYTES != sink->Length())
    {
        state.SkipWithError("the value was not written whole");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LOB_BYTES));
    Orvex::DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize = savedChunk;
}
// In chunks of the default setting, and in one piece with the setting 0.
BENCHMARK(BM_InsertLob)->Arg(CHUNK)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
