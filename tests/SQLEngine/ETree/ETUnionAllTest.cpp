// UNION ALL over scripted branches: branch order, counts, and bookmarks that lead back to the
// branch they were taken on wherever the caller keeps them.

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "DSI/Metadata/MetadataTestSupport.h"
#include "ETScriptedRelation.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/ETree/Relational/ETSort.h"
#include "SQLEngine/ETree/Relational/ETUnionAll.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;
using ETTestSupport::ThrownText;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
constexpr std::size_t UNKNOWN_ROWS = ~std::size_t(0);

// A value past the 256 bytes a copied row keeps of a long value, different in every row and branch.
std::string LongValue(char branch, int row)
{
    std::string value(2000 + 53 * row, branch);
    for (std::size_t i = 0; i < value.size(); i += 97)
    {
        value[i] = static_cast<char>('0' + (i / 97 + static_cast<std::size_t>(row)) % 10);
    }
    return value;
}

// A scripted branch whose row count and bookmark size a test may choose.
class Branch : public ETScriptedRelation
{
public:
    explicit Branch(const std::string& name, const std::vector<std::string>& rows = {})
        : ETScriptedRelation(name, ET_NT_TABLE, 1)
    {
        for (const std::string& row : rows)
        {
            AddRow({row.c_str()});
        }
    }
    Branch(const std::string& name, std::uint16_t columns) : ETScriptedRelation(name, ET_NT_TABLE, columns) {}

    void ReportRowCount(std::size_t count) { m_count = count; }
    void SetBookmarkSize(unsigned short size) { m_bookmarkSize = size; }

    std::size_t GetRowCount() override { return m_count ? *m_count : ETScriptedRelation::GetRowCount(); }
    unsigned short GetBookmarkSize() override
    {
        return m_bookmarkSize ? *m_bookmarkSize : ETScriptedRelation::GetBookmarkSize();
    }

private:
    std::optional<std::size_t> m_count;
    std::optional<unsigned short> m_bookmarkSize;
};

ETUnionAll MakeUnion(Branch* left, Branch* right)
{
    return ETUnionAll(AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right));
}

// The current row's value read in pieces of `piece` bytes (-1: whole), joined.
std::string ReadValue(
    ETRelationalExpr& relation, std::intptr_t piece, short sqlType = SQL_VARCHAR, std::uint16_t column = 0)
{
    std::string value;
    auto request = MakeRequest(sqlType, 0, piece);
    for (;;)
    {
        request->SetOffset(static_cast<std::intptr_t>(value.size()));
        const bool more = relation.RetrieveData(column, *request);
        value += Shown(*request);
        if (!more)
        {
            return value;
        }
    }
}

std::vector<std::string> ReadRows(ETRelationalExpr& relation)
{
    std::vector<std::string> rows;
    while (relation.Move(NEXT))
    {
        rows.push_back(ReadValue(relation, -1));
    }
    return rows;
}

struct OrderCase
{
    const char* m_name;
    std::vector<std::string> m_left;
    std::vector<std::string> m_right;
    std::vector<std::string> m_expected;
};

class UnionAllOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(UnionAllOrderTest, GivesTheLeftRowsThenTheRightRows)
{
    ETUnionAll unionAll = MakeUnion(new Branch("left", GetParam().m_left), new Branch("right", GetParam().m_right));
    unionAll.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(GetParam().m_expected, ReadRows(unionAll));
    EXPECT_FALSE(unionAll.Move(NEXT));
    EXPECT_FALSE(unionAll.Move(NEXT));

    // A reset starts again on the left branch.
    unionAll.Reset();
    EXPECT_EQ(GetParam().m_expected, ReadRows(unionAll));
}

INSTANTIATE_TEST_SUITE_P(UnionAll, UnionAllOrderTest,
    ::testing::Values(OrderCase{"BothBranches", {"a", "b"}, {"b", "c"}, {"a", "b", "b", "c"}},
        OrderCase{"EmptyLeft", {}, {"x", "y"}, {"x", "y"}}, OrderCase{"EmptyRight", {"x", "y"}, {}, {"x", "y"}},
        OrderCase{"BothEmpty", {}, {}, {}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.m_name); });

TEST(UnionAllTest, RightBranchIsFirstMovedAfterTheLeftRanOut)
{
    Branch* left = new Branch("left", {"a"});
    Branch* right = new Branch("right", {"b"});
    ETUnionAll unionAll = MakeUnion(left, right);
    unionAll.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_TRUE(unionAll.Move(NEXT));
    EXPECT_EQ(0, right->Calls("Move"));
    ASSERT_TRUE(unionAll.Move(NEXT));
    EXPECT_EQ("b", ReadValue(unionAll, -1));
    EXPECT_EQ(2, left->Calls("Move"));
}

TEST(UnionAllTest, RowCountIsTheSumOrNotKnown)
{
    const struct
    {
        std::size_t m_left;
        std::size_t m_right;
        std::size_t m_expected;
    } cases[] = {
        {2, 3, 5},
        {0, 0, 0},
        {UNKNOWN_ROWS, 3, UNKNOWN_ROWS},
        {2, UNKNOWN_ROWS, UNKNOWN_ROWS},
        // A sum that wraps, or meets the not-known value, has no count either.
        {UNKNOWN_ROWS - 1, 2, UNKNOWN_ROWS},
        {UNKNOWN_ROWS - 1, 1, UNKNOWN_ROWS},
        {UNKNOWN_ROWS - 2, 1, UNKNOWN_ROWS - 1},
    };
    for (const auto& entry : cases)
    {
        Branch* left = new Branch("left");
        Branch* right = new Branch("right");
        left->ReportRowCount(entry.m_left);
        right->ReportRowCount(entry.m_right);
        ETUnionAll unionAll = MakeUnion(left, right);
        EXPECT_EQ(entry.m_expected, unionAll.GetRowCount()) << entry.m_left << " + " << entry.m_right;
    }
}

TEST(UnionAllTest, BookmarkSizeIsTheBranchesSizeAndItsBranchTagOrNone)
{
    const struct
    {
        unsigned short m_left;
        unsigned short m_right;
        unsigned short m_expected;
    } cases[] = {{4, 4, 5}, {4, 8, 0}, {0, 4, 0}, {4, 0, 0}, {0, 0, 0}, {65535, 65535, 0}};
    for (const auto& entry : cases)
    {
        Branch* left = new Branch("left");
        Branch* right = new Branch("right");
        left->SetBookmarkSize(entry.m_left);
        right->SetBookmarkSize(entry.m_right);
        ETUnionAll unionAll = MakeUnion(left, right);
        EXPECT_EQ(entry.m_expected, unionAll.GetBookmarkSize()) << entry.m_left << " and " << entry.m_right;
    }
}

TEST(UnionAllTest, BookmarksKeptElsewhereLeadBackToTheirBranchWithWholeLongValues)
{
    // Values past 256 bytes, different in every row, the same length in both branches.
    auto longValue = [](char mark, int row) { return std::string(300 + 37 * row, mark) + std::to_string(row); };
    std::vector<std::string> leftRows;
    std::vector<std::string> rightRows;
    for (int row = 0; row < 3; ++row)
    {
        leftRows.push_back(longValue('L', row));
        rightRows.push_back(longValue('R', row));
    }
    ETUnionAll unionAll = MakeUnion(new Branch("left", leftRows), new Branch("right", rightRows));
    unionAll.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    const unsigned short size = unionAll.GetBookmarkSize();
    ASSERT_EQ(sizeof(std::size_t) + 1, size);

    // One reused buffer, each bookmark copied into storage of the caller's, as a temporary table does.
    std::vector<unsigned char> buffer(size);
    std::vector<std::vector<unsigned char>> kept;
    std::vector<std::string> values;
    while (unionAll.Move(NEXT))
    {
        unionAll.GetBookmark(buffer.data());
        kept.push_back(buffer);
        values.push_back(ReadValue(unionAll, -1));
    }
    ASSERT_EQ(6u, kept.size());

    // Alternate between the branches, from a union that has gone over to its right branch.
    for (std::size_t index : {0u, 5u, 1u, 4u, 2u, 3u, 0u})
    {
        ASSERT_TRUE(unionAll.GotoBookmark(kept[index].data())) << index;
        EXPECT_EQ(values[index], ReadValue(unionAll, 100)) << index;
        EXPECT_EQ(values[index], ReadValue(unionAll, -1)) << index;
    }

    // A bookmark naming no branch leads nowhere.
    std::vector<unsigned char> foreign = kept[0];
    foreign.back() = 7;
    EXPECT_FALSE(unionAll.GotoBookmark(foreign.data()));
}

TEST(UnionAllTest, RefusesANullBranchAndLogsItsName)
{
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT|128", ThrownText([] {
        ETUnionAll unionAll(AutoPtr<ETRelationalExpr>(new Branch("left")), AutoPtr<ETRelationalExpr>());
    }));
    ETUnionAll unionAll = MakeUnion(new Branch("left"), new Branch("right"));
    EXPECT_EQ("ETUnionAll\n    left\n    right", ETTreeLog::DumpToString(&unionAll).GetAsUTF8());
    EXPECT_EQ(ET_NT_UNION_ALL, unionAll.GetNodeType());
}

// A copying operator over the union keeps only the start of each long value and reads the rest
// again from the union through the row's bookmark, long after the union went over to its right
// branch: left rows must still come from the left branch.
class UnionAllCopyTest : public ::testing::Test
{
protected:
    UnionAllCopyTest() : m_storage(Orvex::DSI::MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    // Rows of (key, long value): left keys b, d, f and right keys a, c, e, so that sorting on the
    // key alternates between the branches. `m_rows` lists them in union order.
    AutoPtr<ETRelationalExpr> MakeUnionOfLongValues()
    {
        Branch* branches[2] = {new Branch("left", std::uint16_t{2}), new Branch("right", std::uint16_t{2})};
        const char* keys[2][3] = {{"b", "d", "f"}, {"a", "c", "e"}};
        for (int branch = 0; branch < 2; ++branch)
        {
            for (int row = 0; row < 3; ++row)
            {
                m_rows.push_back({keys[branch][row], LongValue(0 == branch ? 'L' : 'R', row)});
                branches[branch]->AddRow({m_rows.back().first.c_str(), m_rows.back().second.c_str()});
            }
        }
        return AutoPtr<ETRelationalExpr>(
            new ETUnionAll(AutoPtr<ETRelationalExpr>(branches[0]), AutoPtr<ETRelationalExpr>(branches[1])));
    }

    static AutoPtr<Orvex::DSI::IColumns> Columns()
    {
        return AutoPtr<Orvex::DSI::IColumns>(
            Orvex::DSI::Test::MakeColumns({{SQL_VARCHAR, 20}, {SQL_LONGVARCHAR, 100000}}).release());
    }

    // Every pass of the copying operator, whole and in pieces, gives `expected` (key, value) rows.
    static void ExpectRows(ETRelationalExpr& copier, const std::vector<std::pair<std::string, std::string>>& expected)
    {
        for (std::intptr_t piece : {std::intptr_t(-1), std::intptr_t(300)})
        {
            copier.Reset();
            std::size_t row = 0;
            for (; copier.Move(NEXT); ++row)
            {
                ASSERT_LT(row, expected.size());
                EXPECT_EQ(expected[row].first, ReadValue(copier, -1, SQL_VARCHAR, 0)) << "row " << row;
                const std::string value = ReadValue(copier, piece, SQL_LONGVARCHAR, 1);
                EXPECT_TRUE(expected[row].second == value)
                    << "row " << row << " in pieces of " << piece << ": " << value.size() << " bytes, starting "
                    << value.substr(0, 8);
            }
            EXPECT_EQ(expected.size(), row);
        }
    }

    Orvex::DSI::Test::CatalogObjects m_objects;
    Orvex::DSI::Test::StorageEnvironment m_storage;
    std::atomic<bool> m_cancel{false};
    std::vector<std::pair<std::string, std::string>> m_rows;
};

TEST_F(UnionAllCopyTest, ACacheOverTheUnionReadsLongValuesOfBothBranchesBackWhole)
{
    ETRelationalCache cache(MakeUnionOfLongValues(), Columns(), m_cancel);
    cache.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ExpectRows(cache, m_rows);
}

TEST_F(UnionAllCopyTest, ASortOverTheUnionReadsLongValuesOfBothBranchesBackWhole)
{
    DSIExtDataEngineContext context(&m_objects.m_statement);
    ETSort sort(MakeUnionOfLongValues(), Columns(), {SESortSpec{0, true}}, m_cancel, &context);
    sort.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    std::vector<std::pair<std::string, std::string>> sorted = m_rows;
    std::sort(sorted.begin(), sorted.end());
    ExpectRows(sort, sorted);
}

} // namespace
