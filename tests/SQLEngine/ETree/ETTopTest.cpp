// TOP n and TOP n PERCENT over scripted relations: how many rows pass, that the child is never
// moved past the limit, and which counts are refused.

#include "ETScriptedBooleanExpr.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../Support/TypedDataWrapper/TypedDataTestSupport.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETSelect.h"
#include "SQLEngine/ETree/Relational/ETTop.h"
#include "SQLEngine/ETree/Value/ETConvertFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::ThrownPlace;
using ETTestSupport::ThrownText;

const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
// What GetRowCount answers when the rows cannot be counted in advance.
constexpr std::size_t UNKNOWN_ROWS = ~std::size_t(0);

// A count expression yielding the bytes of a fixed-size value, as a node of the holder's type does.
template <typename T>
ETScriptedValueExpr* Number(T value)
{
    ETScriptedValueExpr* node = new ETScriptedValueExpr("count");
    // The length is passed explicitly because the bytes contain zeros: a 64-bit 3 has seven of
    // them, and a constructor for C strings would stop at the first. The tests use std::int64_t
    // for row counts and double for percentages; T sets how many bytes the holder receives.
    node->SetValue(std::string(reinterpret_cast<const char*>(&value), sizeof(T)));
    return node;
}

// A NULL count whose holder buffer still holds an earlier value, as a column's holder does after
// a non-NULL row.
template <typename T>
class StaleNull : public ETScriptedValueExpr
{
public:
    // T must match the type of the buffer that RetrieveData writes into: the tests use
    // std::uint64_t for a row count and double for a percentage.
    explicit StaleNull(T stale) : m_stale(stale) {}

    bool RetrieveData(ETDataRequest& request) override
    {
        *static_cast<T*>(request.GetSqlData()->GetBuffer()) = m_stale;
        // The old value stays in the buffer and just this flag marks it as NULL. A top that
        // skipped the flag would see a usable 5 and pass five rows instead of refusing the count.
        request.GetSqlData()->SetNull(true);
        return false;
    }

private:
    T m_stale;
};

// Row i holds the text of i in its one column. The raw pointer lets a test give the relation to a
// top and still count its calls; it stays usable as long as the top that owns it lives.
ETScriptedRelation* Rows(std::size_t count)
{
    ETScriptedRelation* input = new ETScriptedRelation("input");
    for (std::size_t row = 0; row < count; ++row)
    {
        input->AddRow({std::to_string(row).c_str()});
    }
    return input;
}

// The rows a top passes on with next moves, plus one more next move that must answer false.
std::size_t CountRows(ETTop& top)
{
    std::size_t rows = 0;
    while (top.Move(NEXT))
    {
        ++rows;
    }
    // When the child runs out before the limit, the loop's last move and this one both reach it,
    // which adds two to its move count.
    EXPECT_FALSE(top.Move(NEXT));
    return rows;
}

class ETTopTest : public ::testing::Test
{
protected:
    // GoogleTest runs this once, before the first test of the suite. The metadata creation in
    // ConvertedText goes through a singleton, so the setup has to come first.
    static void SetUpTestSuite()
    {
        ETTestSupport::EnsureTypeFactories();
        Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    }

    // A count read from character text through the conversion the materializer puts in front.
    SharedPtr<ETValueExpr> ConvertedText(const std::string& text)
    {
        ETScriptedValueExpr* operand = new ETScriptedValueExpr("text", ET_NT_COLUMN_REF);
        operand->SetValue(text);
        m_types.emplace_back(Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                                 ->CreateNewSqlTypeMetadata(SQL_VARCHAR, false, Orvex::Support::TDW_BUFFER_OWNED));
        // The factory gets bare pointers to the metadata and the listener. Both belong to the
        // fixture, which outlasts the tops that the tests build as locals.
        return ETConvertFactory::MakeNewConvertNode(m_types.back().get(), SharedPtr<ETValueExpr>(operand), &m_listener);
    }

    // Holding the metadata through unique_ptr keeps the objects in place when the vector grows.
    // The test of refused counts calls ConvertedText three times in one run.
    std::vector<std::unique_ptr<Orvex::Support::SqlTypeMetadata>> m_types;
    Orvex::Support::TypedDataTest::RecordingWarningListener m_listener;
};

TEST_F(ETTopTest, PassesAtMostTheCountAndNeverMovesTheChildPastIt)
{
    struct Case
    {
        const char* m_name;
        std::int64_t m_count;
        std::size_t m_childRows;
        std::size_t m_expectedRows;
        int m_expectedChildMoves;
        std::size_t m_expectedRowCount;
    };
    // When the limit is reached first, the child is moved exactly as often as rows pass, so top 5
    // over 20 makes 5 moves. When the child ends first it gets two more, so top 50 over 20 makes
    // 22.
    const std::vector<Case> cases = {
        {"top 0 over 5", 0, 5, 0, 0, 0},
        // Below the limit every next move reaches the child, which answers false from its third.
        {"top 3 over 2", 3, 2, 2, 4, 2},
        // The fourth and fifth next moves are refused here.
        {"top 3 over 5", 3, 5, 3, 3, 3},
        {"top 5 over 20", 5, 20, 5, 5, 5},
        {"top 50 over 20", 50, 20, 20, 22, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ETScriptedRelation* input = Rows(c.m_childRows);
        ETTop top(AutoPtr<ETRelationalExpr>(input), SharedPtr<ETValueExpr>(Number(c.m_count)), false);
        top.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        // Asked before the first move, the count is the smaller of the limit and the child's own
        // count: top 3 over 2 rows gives 2.
        EXPECT_EQ(c.m_expectedRowCount, top.GetRowCount());
        EXPECT_EQ(c.m_expectedRows, CountRows(top));
        EXPECT_EQ(c.m_expectedChildMoves, input->Calls("Move"));
    }
}

TEST_F(ETTopTest, PercentageOfTheChildsRowCountIsRoundedDown)
{
    struct Case
    {
        double m_percentage;
        std::size_t m_childRows;
        std::size_t m_expectedRows;
    };
    // 33 percent of 10 is 3.3 and gives 3, 50 percent of 3 is 1.5 and gives 1, and 99.9 percent of
    // one row is 0.999 and gives none. Rounding to the nearest number would turn the last two into
    // 2 and 1.
    const std::vector<Case> cases = {
        {0, 7, 0}, {100, 7, 7}, {33, 10, 3}, {25, 10, 2}, {50, 3, 1}, {99.9, 1, 0}, {50, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_percentage) + " percent of " + std::to_string(c.m_childRows));
        ETTop top(AutoPtr<ETRelationalExpr>(Rows(c.m_childRows)), SharedPtr<ETValueExpr>(Number(c.m_percentage)), true);
        top.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        // The announced count and the rows that really pass are checked against the same number,
        // so the two cannot drift apart.
        EXPECT_EQ(c.m_expectedRows, top.GetRowCount());
        EXPECT_EQ(c.m_expectedRows, CountRows(top));
    }
}

TEST_F(ETTopTest, RefusesCountsThatAreNoRowNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* m_name;
        // A function rather than a finished node, so that the expression is built when its case
        // runs and each top gets a fresh one.
        std::function<SharedPtr<ETValueExpr>()> m_count;
        bool m_percent;
        const char* m_expected;
    };
    const char* const topN = "InvalidValueForTopN";
    const char* const topPercent = "InvalidValueForTopPercent";
    // A 64-bit -1 has all its bits set, so read as unsigned it would be the largest possible limit
    // rather than a negative one. NaN has its own case because it compares false with both 0 and
    // 100, so a plain test for being below or above the range lets it through.
    const std::vector<Case> cases = {
        {"NULL count over a stale 5", [] { return SharedPtr<ETValueExpr>(new StaleNull<std::uint64_t>(5)); }, false,
            topN},
        {"NULL percentage over a stale 50", [] { return SharedPtr<ETValueExpr>(new StaleNull<double>(50)); }, true,
            topPercent},
        {"count -1 without a conversion", [] { return SharedPtr<ETValueExpr>(Number<std::int64_t>(-1)); }, false,
            topN},
        {"count -1 through a conversion", [this] { return ConvertedText("-1"); }, false, topN},
        {"count that is no number", [this] { return ConvertedText("many"); }, false, topN},
        {"percentage that is no number", [this] { return ConvertedText("many"); }, true, topPercent},
        {"percentage NaN", [nan] { return SharedPtr<ETValueExpr>(Number(nan)); }, true, topPercent},
        {"percentage +infinity", [infinity] { return SharedPtr<ETValueExpr>(Number(infinity)); }, true, topPercent},
        {"percentage -infinity", [infinity] { return SharedPtr<ETValueExpr>(Number(-infinity)); }, true, topPercent},
        {"percentage -1", [] { return SharedPtr<ETValueExpr>(Number(-1.0)); }, true, topPercent},
        {"percentage 100.5", [] { return SharedPtr<ETValueExpr>(Number(100.5)); }, true, topPercent},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ETScriptedRelation* input = Rows(5);
        ETTop top(AutoPtr<ETRelationalExpr>(input), c.m_count(), c.m_percent);
        // The whole text is compared, so these errors must carry the key alone: a parameter would
        // be joined on with "|" and fail the check.
        EXPECT_EQ(c.m_expected, ThrownText([&] { top.Open(Orvex::DSI::CURSOR_FORWARD_ONLY); }));
        // The count is refused before the child is moved, even though the child has five rows to
        // give.
        EXPECT_EQ(0, input->Calls("Move"));
    }
}

TEST_F(ETTopTest, PercentOverAChildWithoutARowCountIsRefusedAtOpen)
{
    // A filter cannot tell how many of its five input rows will pass before it has tested them, so
    // a percentage has no total to be taken from when the top opens.
    AutoPtr<ETRelationalExpr> filter(
        new ETSelect(AutoPtr<ETRelationalExpr>(Rows(5)), AutoPtr<ETBooleanExpr>(new ETTestSupport::ETScriptedBooleanExpr())));
    ETTop percent(std::move(filter), SharedPtr<ETValueExpr>(Number(50.0)), true);
    EXPECT_EQ("TopPercentCantComputeRowCount", ThrownText([&] { percent.Open(Orvex::DSI::CURSOR_FORWARD_ONLY); }));

    // A plain count over the same filter works and cannot know its row count either.
    AutoPtr<ETRelationalExpr> sameFilter(
        new ETSelect(AutoPtr<ETRelationalExpr>(Rows(5)), AutoPtr<ETBooleanExpr>(new ETTestSupport::ETScriptedBooleanExpr())));
    ETTop count(std::move(sameFilter), SharedPtr<ETValueExpr>(Number<std::int64_t>(2)), false);
    count.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // The limit of 2 is just an upper bound, as the filter might let fewer rows through, so the
    // top reports an unknown count instead of its limit.
    EXPECT_EQ(UNKNOWN_ROWS, count.GetRowCount());
    EXPECT_EQ(2u, CountRows(count));
}

TEST_F(ETTopTest, MovesBeyondTheLimitAreRefusedWithoutMovingTheChild)
{
    ETScriptedRelation* input = Rows(5);
    ETTop top(AutoPtr<ETRelationalExpr>(input), SharedPtr<ETValueExpr>(Number<std::int64_t>(3)), false);
    top.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    struct Case
    {
        const char* m_name;
        ETMoveRequest m_request;
    };
    // With a limit of 3, absolute position 4 is the first one past it, and a relative step of 4
    // from before the first row would land on the same place.
    const std::vector<Case> refused = {
        {"absolute past the limit", {Orvex::DSI::DIR_ABSOLUTE, 4}},
        {"absolute negative", {Orvex::DSI::DIR_ABSOLUTE, -1}},
        {"relative past the limit", {Orvex::DSI::DIR_RELATIVE, 4}},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_FALSE(top.Move(c.m_request));
    }
    EXPECT_EQ(0, input->Calls("Move"));
    const std::string invalid = "InvalidArgument|ETree/Relational/ETTop";
    // DIR_LAST and direction value 5 raise an error, while a position out of range just answers
    // false, so a caller can tell the two kinds of refusal apart.
    EXPECT_EQ(invalid, ThrownPlace([&] { top.Move(ETMoveRequest{Orvex::DSI::DIR_LAST, 0}); }));
    EXPECT_EQ(invalid, ThrownPlace([&] { top.Move(ETMoveRequest{static_cast<Orvex::DSI::DSIDirection>(5), 0}); }));

    // A refused move leaves the position where it was: three rows still pass.
    EXPECT_EQ(3u, CountRows(top));
}

TEST_F(ETTopTest, ResetRewindsWithTheLimitReadAtOpen)
{
    ETScriptedRelation* input = Rows(5);
    ETScriptedValueExpr* count = Number<std::int64_t>(2);
    ETTop top(AutoPtr<ETRelationalExpr>(input), SharedPtr<ETValueExpr>(count), false);
    EXPECT_FALSE(top.IsOpen());
    top.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(top.IsOpen());
    EXPECT_EQ(2u, CountRows(top));

    const std::int64_t four = 4;
    // The expression now yields 4 while the top is still open with a limit of 2. The value is
    // replaced as raw bytes, in the same form that Number stores.
    count->SetValue(std::string(reinterpret_cast<const char*>(&four), sizeof(four)));
    top.Reset();
    // Reset reaches both the count expression and the child, yet the limit is not read again: two
    // rows pass, not four.
    EXPECT_EQ(1, count->Calls("Reset"));
    EXPECT_EQ(1, input->Calls("Reset"));
    EXPECT_EQ(2u, CountRows(top));

    top.Close();
    EXPECT_FALSE(top.IsOpen());
    EXPECT_EQ(1, count->Calls("Close"));
    // Opening again reads the count afresh, so the limit becomes 4. The child also starts over,
    // since four of its five rows pass although two had been read before Close.
    top.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ(4u, CountRows(top));
}

TEST_F(ETTopTest, ANullCountExpressionIsRefusedAndATopIsLoggedOverItsChild)
{
    ETTop top(AutoPtr<ETRelationalExpr>(Rows(1)), SharedPtr<ETValueExpr>(Number<std::int64_t>(1)), false);
    // Only the child appears below the top; the count expression is left out of the log. The name
    // "input" is the one given in Rows.
    EXPECT_EQ("ETTop\n    input", ETTreeLog::DumpToString(&top).GetAsUTF8());

    // The missing count is refused by the constructor, before Open could try to evaluate it.
    EXPECT_EQ("InvalidArgument|ETree/Relational/ETTop",
        ThrownPlace([] { ETTop top(AutoPtr<ETRelationalExpr>(Rows(1)), SharedPtr<ETValueExpr>(), false); }));
}

} // namespace
