#include "../Materializer/SortTestHelpers.h"

#include "DSI/IResult.h"
#include "SQLEngine/DSIExt/DSIExtSortedResultSet.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include <sqlext.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using Orvex::DSI::DIR_LAST;
using Orvex::DSI::DIR_NEXT;
using Orvex::DSI::IColumns;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::MakeColumns;
using Orvex::DSI::Test::MakeHolder;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;
using Orvex::Support::SqlData;

namespace {

typedef std::vector<OptInt> Ints;
const OptInt NUL = std::nullopt;

// A forward-only result of a key column and a payload column, both nullable INTEGER.
class FakePairResult : public Orvex::DSI::IResult
{
public:
    FakePairResult(IColumns* columns, std::vector<std::pair<OptInt, OptInt>> rows, int& closeCount)
        : m_columns(columns), m_rows(std::move(rows)), m_closeCount(closeCount)
    {
    }

    void CloseCursor() override { ++m_closeCount; }
    void SetDataNeeded(std::uint16_t, bool) override {}
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool RetrieveData(std::uint16_t column, SqlData* out, std::intptr_t, std::intptr_t) override
    {
        const std::pair<OptInt, OptInt>& row = m_rows[m_position - 1];
        SetInt(*out, (0 == column) ? row.first : row.second);
        return false;
    }
    void MarkCell(std::uint16_t) override {}
    Orvex::DSI::DSIResultType GetResultType() override { return Orvex::DSI::RESULT_RESULT_SET; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return m_rows.size(); }
    IColumns* GetSelectColumns() override { return m_columns; }
    void SetCursorType(Orvex::DSI::DSICursorType) override {}
    void SetFetchRowsetSize(std::uintptr_t) override {}
    bool Move(Orvex::DSI::DSIDirection, std::intptr_t) override
    {
        if (m_position >= m_rows.size())
        {
            return false;
        }
        ++m_position;
        return true;
    }

private:
    IColumns* m_columns;
    std::vector<std::pair<OptInt, OptInt>> m_rows;
    std::size_t m_position = 0;
    int& m_closeCount;
};

class DSIExtSortedResultSetTest : public ::testing::Test
{
protected:
    DSIExtSortedResultSetTest()
        : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100),
          m_columns(MakeColumns({{SQL_INTEGER, 0}, {SQL_INTEGER, 0}})),
          m_holder(MakeHolder(m_columns->GetColumn(0)))
    {
        // The result makes its value holders through the process's data factory.
        if (nullptr == Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance)
        {
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataFactory>::SetInstance(new Orvex::Support::SqlDataFactory());
        }
    }

    std::unique_ptr<DSIExtSortedResultSet> Make(
        std::vector<std::pair<OptInt, OptInt>> rows, bool ascending, unsigned int nullCollation = SQL_NC_LOW)
    {
        return std::unique_ptr<DSIExtSortedResultSet>(new DSIExtSortedResultSet(
            AutoPtr<Orvex::DSI::IResult>(new FakePairResult(m_columns.get(), std::move(rows), m_closeCount)),
            {SESortSpec{0, ascending}}, nullptr, nullCollation));
    }

    OptInt Read(DSIExtSortedResultSet& result, std::uint16_t column)
    {
        result.RetrieveData(column, m_holder.get(), 0, -1);
        return GetInt(*m_holder);
    }

    // Keys and payloads of every row from the first move on.
    std::vector<std::pair<OptInt, OptInt>> ReadAll(DSIExtSortedResultSet& result)
    {
        std::vector<std::pair<OptInt, OptInt>> rows;
        while (result.Move(DIR_NEXT, 1))
        {
            const OptInt key = Read(result, 0);
            rows.emplace_back(key, Read(result, 1));
        }
        return rows;
    }

    StorageEnvironment m_env;
    std::unique_ptr<Orvex::DSI::DSIResultSetColumns> m_columns;
    std::unique_ptr<SqlData> m_holder;
    int m_closeCount = 0;
};

struct NullOrderCase
{
    const char* m_name;
    unsigned int m_nullCollation;
    bool m_ascending;
    Ints m_keys;
};

class DSIExtSortedResultSetNullTest : public DSIExtSortedResultSetTest, public ::testing::WithParamInterface<NullOrderCase>
{
};

TEST_P(DSIExtSortedResultSetNullTest, PlacesNullsByCollationAndDirection)
{
    const NullOrderCase& c = GetParam();
    // Payloads travel with their keys.
    std::unique_ptr<DSIExtSortedResultSet> result = Make({{2, 20}, {NUL, 0}, {1, 10}, {3, 30}}, c.m_ascending, c.m_nullCollation);
    std::vector<std::pair<OptInt, OptInt>> expected;
    for (const OptInt& key : c.m_keys)
    {
        expected.emplace_back(key, key ? OptInt(*key * 10) : OptInt(0));
    }
    EXPECT_EQ(expected, ReadAll(*result));
}

INSTANTIATE_TEST_SUITE_P(Collations, DSIExtSortedResultSetNullTest,
    ::testing::Values(NullOrderCase{"HighAscending", SQL_NC_HIGH, true, {1, 2, 3, NUL}},
        NullOrderCase{"HighDescending", SQL_NC_HIGH, false, {NUL, 3, 2, 1}},
        NullOrderCase{"LowAscending", SQL_NC_LOW, true, {NUL, 1, 2, 3}},
        NullOrderCase{"LowDescending", SQL_NC_LOW, false, {3, 2, 1, NUL}},
        NullOrderCase{"StartAscending", SQL_NC_START, true, {NUL, 1, 2, 3}},
        NullOrderCase{"StartDescending", SQL_NC_START, false, {NUL, 3, 2, 1}}),
    [](const ::testing::TestParamInfo<NullOrderCase>& info) { return std::string(info.param.m_name); });

TEST_F(DSIExtSortedResultSetTest, ReadsTheSourceWholeAndClosesIt)
{
    std::unique_ptr<DSIExtSortedResultSet> result = Make({{2, 20}, {1, 10}}, true);
    EXPECT_EQ(1, m_closeCount);
    EXPECT_EQ(m_columns.get(), result->GetSelectColumns());
    EXPECT_EQ(Orvex::DSI::RESULT_RESULT_SET, result->GetResultType());
    EXPECT_EQ(2u, result->GetRowCount());
}

TEST_F(DSIExtSortedResultSetTest, EmptySourceHasNoFirstRow)
{
    std::unique_ptr<DSIExtSortedResultSet> result = Make({}, true);
    EXPECT_FALSE(result->Move(DIR_NEXT, 1));
    EXPECT_FALSE(result->Move(DIR_NEXT, 1));
}

TEST_F(DSIExtSortedResultSetTest, FirstMoveGoesToTheFirstRowWhateverItAsks)
{
    std::unique_ptr<DSIExtSortedResultSet> next = Make({{3, 30}, {1, 10}, {2, 20}}, true);
    ASSERT_TRUE(next->Move(DIR_NEXT, 1));
    EXPECT_EQ(OptInt(1), Read(*next, 0));
    ASSERT_TRUE(next->Move(DIR_NEXT, 1));
    EXPECT_EQ(OptInt(2), Read(*next, 0));

    std::unique_ptr<DSIExtSortedResultSet> last = Make({{3, 30}, {1, 10}, {2, 20}}, true);
    ASSERT_TRUE(last->Move(DIR_LAST, 0));
    EXPECT_EQ(OptInt(1), Read(*last, 0));
    // Later moves pass through.
    ASSERT_TRUE(last->Move(DIR_LAST, 0));
    EXPECT_EQ(OptInt(3), Read(*last, 0));
}

TEST_F(DSIExtSortedResultSetTest, RefusesNoSourceAndScrollingCursors)
{
    EXPECT_SE_ERROR(DSIExtSortedResultSet(AutoPtr<Orvex::DSI::IResult>(), {SESortSpec{0, true}}, nullptr, SQL_NC_LOW),
        "InvalidArgument");
    std::unique_ptr<DSIExtSortedResultSet> result = Make({{1, 10}}, true);
    result->SetCursorType(Orvex::DSI::DSICursorType(0));
    EXPECT_SE_ERROR(result->SetCursorType(Orvex::DSI::DSICursorType(1)), "CursorTypeNotSupported");
}

} // namespace
