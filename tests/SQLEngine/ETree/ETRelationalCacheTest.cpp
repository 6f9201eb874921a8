#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "../ThrownError.h"
#include "ETCancelingRelation.h"
#include "ETRecodingCases.h"
#include "ETValueTestSupport.h"
#include "../AETree/AEValueTestNodes.h"

#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/ETree/Relational/ETProject.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Value/ETColumnRef.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ETConvertFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <atomic>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using ETTestSupport::ETCancelingRelation;
using ETTestSupport::ETScriptedRelation;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;
using SQLEngineTestSupport::ThrownKey;

namespace {

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 1};
const Orvex::DSI::DSICursorType FORWARD_ONLY = Orvex::DSI::DSICursorType(0);

class ETRelationalCacheTest : public ::testing::Test
{
protected:
    ETRelationalCacheTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    // A cache over `child` (taken) whose columns are VARCHARs, or the given types.
    AutoPtr<ETRelationalCache> Over(ETScriptedRelation* child, std::vector<short> types = {})
    {
        if (types.empty())
        {
            types.assign(child->GetColumnCount(), SQL_VARCHAR);
        }
        std::vector<Orvex::DSI::Test::ColumnSpec> specs;
        for (const short type : types)
        {
            specs.push_back({type, 2000});
        }
        return AutoPtr<ETRelationalCache>(new ETRelationalCache(AutoPtr<ETRelationalExpr>(child),
            AutoPtr<Orvex::DSI::IColumns>(MakeColumns(specs).release()), m_cancel));
    }

    // The first column of every row the next moves reach, read whole.
    static std::vector<std::string> ReadRest(ETRelationalExpr& node)
    {
        std::vector<std::string> values;
        while (node.Move(NEXT))
        {
            std::unique_ptr<ETDataRequest> request = ETTestSupport::MakeRequest(SQL_VARCHAR);
            node.RetrieveData(0, *request);
            values.push_back(ETTestSupport::Shown(*request));
        }
        return values;
    }

    StorageEnvironment m_env;
    std::atomic<bool> m_cancel{false};
};

Orvex::Support::SqlTypeMetadata* MakeType(short sqlType, Orvex::Support::EncodingType encoding)
{
    Orvex::Support::SqlTypeMetadata* type =
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, false, Orvex::Support::TDW_BUFFER_OWNED);
    type->SetEncoding(encoding);
    return type;
}

const std::vector<std::string> ROWS = {"a", "b", "c", "d", "e"};

void AddRows(ETScriptedRelation& child)
{
    for (const std::string& row : ROWS)
    {
        child.AddRow({row.c_str()});
    }
}

// The current row's column 0 read in pieces of `pieceSize` bytes, appended to `pieces`; a value
// that runs past `limit` bytes fails the test instead of reading on.
void ReadInPieces(ETRelationalExpr& node, ETDataRequest& request, std::intptr_t pieceSize, std::size_t limit,
    std::string& pieces)
{
    request.SetMaxSize(pieceSize);
    for (bool more = true; more;)
    {
        ASSERT_LT(pieces.size(), limit + 1);
        request.SetOffset(static_cast<std::intptr_t>(pieces.size()));
        more = node.RetrieveData(0, request);
        pieces += ETTestSupport::Shown(request);
    }
}

// A long text value as its source holds it (narrow, repeated `count` times) and as its wide
// conversion reads (UTF-16LE).
struct RecodedRow
{
    std::vector<std::string> narrow;
    std::vector<std::string> wide;
    std::size_t count;
};

// The one UTF-16 long-text column a cache over a wide conversion keeps.
Orvex::DSI::IColumns* WideTextColumns()
{
    Orvex::DSI::DSIResultSetColumns* columns = new Orvex::DSI::DSIResultSetColumns();
    Orvex::DSI::DSIColumnMetadata* columnMetadata = new Orvex::DSI::DSIColumnMetadata();
    columnMetadata->m_columnLength = 2000;
    columnMetadata->m_name = Orvex::Support::orvex_wstring(std::string("c"));
    columns->AddColumn(new Orvex::DSI::DSIResultSetColumn(
        MakeType(SQL_WLONGVARCHAR, Orvex::Support::ENC_UTF_16LE), columnMetadata));
    return columns;
}

// Reads every row of the open cache twice, each value in pieces of `pieceSize` bytes, and checks
// it against its own whole conversion.
void ExpectEachRowInPieces(ETRelationalCache& cache, const std::vector<RecodedRow>& rows, std::intptr_t pieceSize)
{
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> targetType(
        MakeType(SQL_WLONGVARCHAR, Orvex::Support::ENC_UTF_16LE));
    ETDataRequest request(targetType.get(), true);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const RecodedRow& row : rows)
        {
            SCOPED_TRACE(row.count);
            const std::string expected = ETTestSupport::Repeat(row.wide, row.count);
            ASSERT_TRUE(cache.Move(NEXT));
            std::string pieces;
            ReadInPieces(cache, request, pieceSize, expected.size(), pieces);
            EXPECT_TRUE(expected == pieces) << pieces.size() << " of " << expected.size();
        }
        EXPECT_FALSE(cache.Move(NEXT));
        cache.Reset();
    }
}

} // namespace

// Read halfway, reset, read to the end, reset and read again: every pass starts at the first row
// and the child is read once.
TEST_F(ETRelationalCacheTest, TheChildIsCopiedOnceAndEveryPassStartsAtTheFirstRow)
{
    ETScriptedRelation* child = new ETScriptedRelation();
    AddRows(*child);
    AutoPtr<ETRelationalCache> cache = Over(child);
    EXPECT_TRUE(cache->CachesSubtree());
    EXPECT_TRUE(child->CanBeReset());
    EXPECT_FALSE(cache->IsOpen());

    cache->Open(FORWARD_ONLY);
    EXPECT_TRUE(cache->IsOpen());
    EXPECT_EQ(ROWS.size(), cache->GetRowCount());
    const int childMoves = child->Calls("Move");
    EXPECT_EQ(static_cast<int>(ROWS.size()) + 1, childMoves);

    ASSERT_TRUE(cache->Move(NEXT));
    ASSERT_TRUE(cache->Move(NEXT));
    cache->Reset();
    EXPECT_EQ(ROWS, ReadRest(*cache));
    cache->Reset();
    EXPECT_EQ(ROWS, ReadRest(*cache));
    // A second open of a filled cache only rewinds.
    cache->Open(FORWARD_ONLY);
    EXPECT_EQ(ROWS, ReadRest(*cache));
    EXPECT_EQ(childMoves, child->Calls("Move"));
    EXPECT_EQ(1, child->Calls("Open"));
}

// Closed half-read, then opened again: the child is read again and every row comes once.
TEST_F(ETRelationalCacheTest, ACloseEmptiesTheCacheAndTheNextOpenCopiesAgain)
{
    ETScriptedRelation* child = new ETScriptedRelation();
    AddRows(*child);
    AutoPtr<ETRelationalCache> cache = Over(child);
    cache->Open(FORWARD_ONLY);
    ASSERT_TRUE(cache->Move(NEXT));
    cache->Close();
    EXPECT_FALSE(cache->IsOpen());
    EXPECT_EQ(1, child->Calls("Close"));
    EXPECT_EQ(0u, cache->GetRowCount());

    cache->Open(FORWARD_ONLY);
    EXPECT_EQ(2, child->Calls("Open"));
    EXPECT_EQ(ROWS, ReadRest(*cache));
}

// A cancel in the middle of the copy raises and leaves nothing behind; once the flag is cleared
// the next open copies every row.
TEST_F(ETRelationalCacheTest, ACancelledCopyIsNeverKeptAndACompleteRunFollows)
{
    ETCancelingRelation* child = new ETCancelingRelation(1, m_cancel, 2);
    AddRows(*child);
    AutoPtr<ETRelationalCache> cache = Over(child);

    EXPECT_EQ("OperationCanceled", ThrownKey([&] { cache->Open(FORWARD_ONLY); }));
    EXPECT_FALSE(cache->IsOpen());
    EXPECT_EQ(0u, cache->GetRowCount());
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { cache->Move(NEXT); }));

    m_cancel.store(false);
    cache->Open(FORWARD_ONLY);
    EXPECT_TRUE(cache->IsOpen());
    EXPECT_EQ(ROWS, ReadRest(*cache));

    // A cancel while the cached rows are read is seen at the next move.
    cache->Reset();
    ASSERT_TRUE(cache->Move(NEXT));
    m_cancel.store(true);
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { cache->Move(NEXT); }));
}

// Values come from the table in the pieces asked for; long values past the row's cap are read
// again from the child.
TEST_F(ETRelationalCacheTest, ValuesAreServedInPiecesAndLongValuesWhole)
{
    const std::string longValue(3000, 'x');
    ETScriptedRelation* child = new ETScriptedRelation("ETScriptedRelation", ET_NT_TABLE, 2);
    child->AddRow({"abcdef", longValue.c_str()});
    child->AddRow({nullptr, "short"});
    AutoPtr<ETRelationalCache> cache = Over(child, {SQL_VARCHAR, SQL_LONGVARCHAR});
    cache->Open(FORWARD_ONLY);

    ASSERT_TRUE(cache->Move(NEXT));
    std::unique_ptr<ETDataRequest> piece = ETTestSupport::MakeRequest(SQL_VARCHAR, 2, 3);
    EXPECT_TRUE(cache->RetrieveData(0, *piece));
    EXPECT_EQ("cde", ETTestSupport::Shown(*piece));
    std::unique_ptr<ETDataRequest> whole = ETTestSupport::MakeRequest(SQL_LONGVARCHAR);
    EXPECT_FALSE(cache->RetrieveData(1, *whole));
    EXPECT_TRUE(longValue == ETTestSupport::Shown(*whole));

    ASSERT_TRUE(cache->Move(NEXT));
    std::unique_ptr<ETDataRequest> first = ETTestSupport::MakeRequest(SQL_VARCHAR);
    cache->RetrieveData(0, *first);
    EXPECT_EQ("NULL", ETTestSupport::Shown(*first));
    EXPECT_FALSE(cache->RetrieveData(1, *whole));
    EXPECT_EQ("short", ETTestSupport::Shown(*whole));
    EXPECT_FALSE(cache->Move(NEXT));
}

TEST_F(ETRelationalCacheTest, NeedsColumnsAndIsLogged)
{
    EXPECT_EQ("InvalidArgument", ThrownKey([&] {
        ETRelationalCache cache(AutoPtr<ETRelationalExpr>(new ETScriptedRelation()),
            AutoPtr<Orvex::DSI::IColumns>(), m_cancel);
    }));
    AutoPtr<ETRelationalCache> cache = Over(new ETScriptedRelation());
    EXPECT_EQ(ET_NT_RELATIONAL_CACHE, cache->GetNodeType());
    EXPECT_EQ(1, cache->GetColumnCount());
    EXPECT_EQ("ETRelationalCache\n    ETScriptedRelation", ETTreeLog::DumpToString(cache.Get()).GetAsUTF8());
}

// A wide conversion over the cache: long UTF-8 values past the row's cap come back from the child
// through the cache and convert whole, whether read at once or in 65,532-byte pieces.
TEST_F(ETRelationalCacheTest, ConvertedLongValuesReadThroughTheCacheComeOutWhole)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const std::vector<std::size_t> counts = {40001, 300};
    const std::vector<std::string> narrow = {"a", "\xC3\xA9", "\xE2\x82\xAC"};
    const std::vector<std::string> wide = {std::string("a\0", 2), std::string("\xE9\0", 2), std::string("\xAC\x20", 2)};
    ETScriptedRelation* child = new ETScriptedRelation();
    for (const std::size_t count : counts)
    {
        const std::string value = ETTestSupport::Repeat(narrow, count);
        child->AddByteRow({&value});
    }
    Orvex::Support::TypedDataTest::RecordingWarningListener listener;
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> sourceType(MakeType(SQL_LONGVARCHAR, Orvex::Support::ENC_UTF_8));
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> targetType(
        MakeType(SQL_WLONGVARCHAR, Orvex::Support::ENC_UTF_16LE));
    AutoPtr<ETRelationalExpr> node = ETConvertFactory::MakeNewRelationalConvertNode(
        sourceType.get(), AutoPtr<ETRelationalExpr>(Over(child, {SQL_LONGVARCHAR}).release()), &listener);
    node->Open(FORWARD_ONLY);
    ETDataRequest request(targetType.get(), true);
    for (const std::size_t count : counts)
    {
        SCOPED_TRACE(count);
        const std::string expected = ETTestSupport::Repeat(wide, count);
        ASSERT_TRUE(node->Move(NEXT));
        std::string pieces;
        ReadInPieces(*node, request, 65532, expected.size(), pieces);
        EXPECT_TRUE(expected == pieces) << pieces.size() << " of " << expected.size();
        request.SetOffset(0);
        request.SetMaxSize(-1);
        EXPECT_FALSE(node->RetrieveData(0, request));
        EXPECT_TRUE(expected == ETTestSupport::Shown(request));
    }
    EXPECT_FALSE(node->Move(NEXT));
    EXPECT_TRUE(listener.m_warnings.empty());
}

// A cache over a wide conversion: long values beyond the row's cap are read again from the
// conversion through each row's bookmark, so pieces of a later row read in small pieces must be
// that row's, never the last converted one's.
TEST_F(ETRelationalCacheTest, PiecesOfLongValuesReadBackThroughBookmarksAreThoseOfTheirRow)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const std::vector<RecodedRow> rows = {
        {{"a", "\xC3\xA9"}, {std::string("a\0", 2), std::string("\xE9\0", 2)}, 300},
        {{"b", "\xE2\x82\xAC"}, {std::string("b\0", 2), std::string("\xAC\x20", 2)}, 450},
        {{"c"}, {std::string("c\0", 2)}, 200},
    };
    ETScriptedRelation* child = new ETScriptedRelation();
    for (const RecodedRow& row : rows)
    {
        const std::string value = ETTestSupport::Repeat(row.narrow, row.count);
        child->AddByteRow({&value});
    }
    Orvex::Support::TypedDataTest::RecordingWarningListener listener;
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> sourceType(MakeType(SQL_LONGVARCHAR, Orvex::Support::ENC_UTF_8));
    AutoPtr<ETRelationalExpr> convert = ETConvertFactory::MakeNewRelationalConvertNode(
        sourceType.get(), AutoPtr<ETRelationalExpr>(child), &listener);
    ETRelationalCache cache(std::move(convert), AutoPtr<Orvex::DSI::IColumns>(WideTextColumns()), m_cancel);
    cache.Open(FORWARD_ONLY);
    ExpectEachRowInPieces(cache, rows, 200);
}

// The same through a projection whose column converts a column reference: a piece read again at an
// offset above 0 after the source moved to another row's bookmark must come from that row, read
// in small pieces and in pieces that take the rest of a value at once.
TEST_F(ETRelationalCacheTest, PiecesOfConvertedProjectedValuesReadBackThroughBookmarksAreThoseOfTheirRow)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const std::vector<RecodedRow> rows = {
        {{"a", "\xC3\xA9"}, {std::string("a\0", 2), std::string("\xE9\0", 2)}, 300},
        {{"b", "\xE2\x82\xAC"}, {std::string("b\0", 2), std::string("\xAC\x20", 2)}, 450},
        {{"c"}, {std::string("c\0", 2)}, 200},
        {{"d"}, {std::string("d\0", 2)}, 700},
    };
    for (const int pieceSize : {200, 65532})
    {
        SCOPED_TRACE(pieceSize);
        ETScriptedRelation* input = new ETScriptedRelation();
        for (const RecodedRow& row : rows)
        {
            const std::string value = ETTestSupport::Repeat(row.narrow, row.count);
            input->AddByteRow({&value});
        }
        Orvex::Support::TypedDataTest::RecordingWarningListener listener;
        std::unique_ptr<Orvex::Support::SqlTypeMetadata> sourceType(
            MakeType(SQL_LONGVARCHAR, Orvex::Support::ENC_UTF_8));
        AutoPtr<ETValueList> list(new ETValueList());
        list->AddNode(ETConvertFactory::MakeNewConvertNode(
            sourceType.get(), Orvex::Support::SharedPtr<ETValueExpr>(new ETColumnRef(input, 0, false)), &listener));
        AutoPtr<AEValueList> selectList(new AEValueList());
        selectList->AddNode(AETestNodes::MakeValue());
        AutoPtr<ETRelationalExpr> project(
            new ETProject(AutoPtr<ETRelationalExpr>(input), std::move(list), selectList.Get()));
        ETRelationalCache cache(std::move(project), AutoPtr<Orvex::DSI::IColumns>(WideTextColumns()), m_cancel);
        cache.Open(FORWARD_ONLY);
        ExpectEachRowInPieces(cache, rows, pieceSize);
    }
}
