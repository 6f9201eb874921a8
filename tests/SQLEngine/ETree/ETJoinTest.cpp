// The nested-loop joins over scripted relations: the cases that tell the joins apart, every join
// against a brute-force oracle on seeded random tables, their bookmarks, counts and life cycle.

#include "ETScriptedBooleanExpr.h"
#include "ETScriptedRelation.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"

#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Relational/ETCrossJoin.h"
#include "SQLEngine/ETree/Relational/ETFullOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETInnerJoin.h"
#include "SQLEngine/ETree/Relational/ETLeftOuterJoin.h"
#include "SQLEngine/ETree/Relational/ETRightOuterJoin.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using Orvex::Support::AutoPtr;
using ETTestSupport::ETScriptedBooleanExpr;
using ETTestSupport::ETScriptedRelation;
using ETTestSupport::MakeRequest;
using ETTestSupport::Shown;
using ETTestSupport::ThrownText;

// The one move request used by the scans in these tests.
const ETMoveRequest NEXT{Orvex::DSI::DIR_NEXT, 0};
// All bits set, the largest std::size_t. It serves both as what an operand reports and as what a
// join is expected to answer.
constexpr std::size_t UNKNOWN_ROWS = ~std::size_t(0);

// A scripted relation whose row count, bookmark size and data-needed answers a test chooses.
class TestRelation : public ETScriptedRelation
{
public:
    explicit TestRelation(std::string name, std::uint16_t columns = 1)
        : ETScriptedRelation(std::move(name), ET_NT_TABLE, columns)
    {
    }

    // Changes only the reported number. The scripted rows stay as they are, so report and content
    // can disagree.
    void ReportRowCount(std::size_t count) { m_reportedCount = count; }
    // Changes the reported size only, not what GetBookmark writes.
    void SetBookmarkSize(unsigned short size) { m_bookmarkSize = size; }
    void SetNotNeeded(std::uint16_t column) { m_notNeeded.insert(column); }
    // Stays in force for the relation's lifetime; there is no way back to succeeding.
    void FailGotoBookmark() { m_gotoFails = true; }

    std::size_t GetRowCount() override { return m_reportedCount ? *m_reportedCount : ETScriptedRelation::GetRowCount(); }
    unsigned short GetBookmarkSize() override
    {
        return m_bookmarkSize ? *m_bookmarkSize : ETScriptedRelation::GetBookmarkSize();
    }
    bool GotoBookmark(const unsigned char* bookmark) override
    {
        // Counted before the outcome is known, so GotoCalls includes failed attempts.
        ++m_gotoCalls;
        return !m_gotoFails && ETScriptedRelation::GotoBookmark(bookmark);
    }
    bool GetDataNeeded(std::uint16_t column) override { return 0 == m_notNeeded.count(column); }

    int GotoCalls() const { return m_gotoCalls; }

private:
    // Optional because 0 is a valid count to report; unset means the base class answers. The same
    // holds for the bookmark size.
    std::optional<std::size_t> m_reportedCount;
    std::optional<unsigned short> m_bookmarkSize;
    std::set<std::uint16_t> m_notNeeded;
    bool m_gotoFails = false;
    int m_gotoCalls = 0;
};

// The text of a relation's column on its current row, "NULL" for a NULL.
std::string ColumnText(ETRelationalExpr& relation, std::uint16_t column)
{
    // Asking for SQL_VARCHAR lets rows be compared as plain strings.
    auto request = MakeRequest(SQL_VARCHAR);
    relation.RetrieveData(column, *request);
    return Shown(*request);
}

// key(left) = key(right) on the relations' current rows; UNKNOWN when either key is NULL. The
// right key column can change between scans.
class KeyEquals : public ETBooleanExpr
{
public:
    // Both relations are borrowed. MakeJoin passes the same objects to the join, which moves them,
    // so the condition sees the rows the join has positioned.
    KeyEquals(ETRelationalExpr* left, ETRelationalExpr* right) : m_left(left), m_right(right) {}

    // Takes effect at the next Evaluate. The left key is always column 0.
    void SetRightKeyColumn(std::uint16_t column) { m_rightColumn = column; }

    void AcceptVisitor(ETNodeVisitor* visitor) override { visitor->DefaultVisit(this); }
    ETNodeType GetNodeType() const override { return ET_NT_COMPARISON; }
    unsigned int GetChildCount() const override { return 0; }
    ETNode* GetChild(unsigned int) override { SE_THROW_INVALID_ARG("KeyEquals"); }
    Orvex::Support::orvex_wstring GetLogString() const override { return Orvex::Support::orvex_wstring("KeyEquals"); }
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() override { return m_open; }
    ETBoolean Evaluate() override
    {
        const std::string left = ColumnText(*m_left, 0);
        const std::string right = ColumnText(*m_right, m_rightColumn);
        // NULL is recognised by its text, so a real key spelled "NULL" would count as NULL too;
        // the test data has to avoid it.
        if ("NULL" == left || "NULL" == right)
        {
            return ET_UNKNOWN;
        }
        return (left == right) ? ET_TRUE : ET_FALSE;
    }

private:
    ETRelationalExpr* m_left;
    ETRelationalExpr* m_right;
    std::uint16_t m_rightColumn = 0;
    bool m_open = false;
};

// Selects the join class in MakeJoin and the pairing rules in Oracle.
enum class JoinKind
{
    Cross,
    Inner,
    LeftOuter,
    RightOuter,
    FullOuter
};

// Used in failure messages and in test names, so the texts must keep to letters and digits.
const char* KindName(JoinKind kind)
{
    switch (kind)
    {
        case JoinKind::Cross:
            return "Cross";
        case JoinKind::Inner:
            return "Inner";
        case JoinKind::LeftOuter:
            return "LeftOuter";
        case JoinKind::RightOuter:
            return "RightOuter";
        case JoinKind::FullOuter:
        default:
            return "FullOuter";
    }
}

// A join of that kind over the two relations, taken over; the condition is key equality.
std::unique_ptr<ETRelationalExpr> MakeJoin(JoinKind kind, ETRelationalExpr* left, ETRelationalExpr* right,
    KeyEquals** conditionOut = nullptr)
{
    // Ownership is taken at once, while the raw pointers remain good for the condition: moving an
    // AutoPtr hands on the object without relocating it.
    AutoPtr<ETRelationalExpr> leftPtr(left);
    AutoPtr<ETRelationalExpr> rightPtr(right);
    KeyEquals* condition = new KeyEquals(left, right);
    AutoPtr<ETBooleanExpr> conditionPtr(condition);
    // The condition belongs to the join, so the pointer handed out is good only while the join
    // lives. A cross join takes no condition, and for that kind it is freed on return.
    if (conditionOut)
    {
        *conditionOut = condition;
    }
    switch (kind)
    {
        case JoinKind::Cross:
            return std::make_unique<ETCrossJoin>(std::move(leftPtr), std::move(rightPtr));
        case JoinKind::Inner:
            return std::make_unique<ETInnerJoin>(std::move(leftPtr), std::move(rightPtr), std::move(conditionPtr));
        case JoinKind::LeftOuter:
            return std::make_unique<ETLeftOuterJoin>(std::move(leftPtr), std::move(rightPtr), std::move(conditionPtr));
        case JoinKind::RightOuter:
            return std::make_unique<ETRightOuterJoin>(std::move(leftPtr), std::move(rightPtr), std::move(conditionPtr));
        case JoinKind::FullOuter:
        default:
            return std::make_unique<ETFullOuterJoin>(std::move(leftPtr), std::move(rightPtr), std::move(conditionPtr));
    }
}

// The rest of the relation's rows, each as its columns' texts joined by "|".
std::vector<std::string> ReadRows(ETRelationalExpr& relation)
{
    // Starts from wherever the relation stands, so after a GotoBookmark it gives only the rows
    // that follow.
    std::vector<std::string> rows;
    while (relation.Move(NEXT))
    {
        std::string row;
        for (std::uint16_t column = 0; column < relation.GetColumnCount(); ++column)
        {
            // The separator goes before each column but the first: three columns holding 1, 1 and
            // 5 give "1|1|5".
            row += (0 == column ? "" : "|") + ColumnText(relation, column);
        }
        rows.push_back(row);
    }
    return rows;
}

// A one-column relation with a row for each key, where nullptr makes a NULL key. The raw pointer
// returned is for a join to take over; tests keep a copy to set it up or count calls.
TestRelation* MakeKeys(const std::string& name, const std::vector<const char*>& keys)
{
    TestRelation* relation = new TestRelation(name);
    for (const char* key : keys)
    {
        relation->AddRow({key});
    }
    return relation;
}

struct EdgeCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and hold no
    // spaces or punctuation.
    const char* m_name;
    JoinKind m_kind;
    std::vector<const char*> m_left;
    std::vector<const char*> m_right;
    // In delivery order, as the comparison is between whole lists.
    std::vector<std::string> m_expected;
};

class JoinEdgeTest : public ::testing::TestWithParam<EdgeCase>
{
};

// Reads the join to its end and compares complete lists, so a missing, extra or misplaced row
// fails the case.
TEST_P(JoinEdgeTest, DeliversThePairsOfItsKind)
{
    const EdgeCase& edge = GetParam();
    TestRelation* left = MakeKeys("left", edge.m_left);
    TestRelation* right = MakeKeys("right", edge.m_right);
    std::unique_ptr<ETRelationalExpr> join = MakeJoin(edge.m_kind, left, right);
    join->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);

    EXPECT_EQ(edge.m_expected, ReadRows(*join));
    // An ended join stays ended.
    EXPECT_FALSE(join->Move(NEXT));
}

const std::vector<const char*> NONE;

// Expected rows follow the driving operand, and a row without a partner appears where its own scan
// ends. In FullNullKeysMeetNoOne the left NULL meets nothing and gives the first "NULL|NULL", key
// 1 gives "1|1", and the right NULL comes last as the second "NULL|NULL". In
// InnerSkipsUnknownPairs left key 1 passes right NULL (UNKNOWN) and 2 (FALSE) before it meets 1.
INSTANTIATE_TEST_SUITE_P(Joins, JoinEdgeTest,
    ::testing::Values(
        EdgeCase{"CrossPairsEveryRow", JoinKind::Cross, {"1", "2"}, {"a", "b"}, {"1|a", "1|b", "2|a", "2|b"}},
        EdgeCase{"CrossWithEmptyRight", JoinKind::Cross, {"1", "2"}, NONE, {}},
        EdgeCase{"CrossWithEmptyLeft", JoinKind::Cross, NONE, {"1"}, {}},
        EdgeCase{"InnerSkipsUnknownPairs", JoinKind::Inner, {"1", nullptr, "2"}, {nullptr, "2", "1"},
            {"1|1", "2|2"}},
        EdgeCase{"LeftKeepsUnmatchedLeftRows", JoinKind::LeftOuter, {"1", "2"}, {"1"}, {"1|1", "2|NULL"}},
        EdgeCase{"LeftRepeatsARowWithTwoPartners", JoinKind::LeftOuter, {"1"}, {"1", "2", "1"}, {"1|1", "1|1"}},
        EdgeCase{"LeftKeepsANullKeyRow", JoinKind::LeftOuter, {nullptr}, {nullptr}, {"NULL|NULL"}},
        EdgeCase{"RightKeepsUnmatchedRightRows", JoinKind::RightOuter, {"1"}, {"1", "2"}, {"1|1", "NULL|2"}},
        EdgeCase{"RightOverEmptyLeft", JoinKind::RightOuter, NONE, {"1", "2"}, {"NULL|1", "NULL|2"}},
        EdgeCase{"FullKeepsBothSides", JoinKind::FullOuter, {"1", "2"}, {"2", "3"}, {"1|NULL", "2|2", "NULL|3"}},
        EdgeCase{"FullOverEmptyLeft", JoinKind::FullOuter, NONE, {"1", "2"}, {"NULL|1", "NULL|2"}},
        EdgeCase{"FullOverEmptyRight", JoinKind::FullOuter, {"1", "2"}, NONE, {"1|NULL", "2|NULL"}},
        EdgeCase{"FullNullKeysMeetNoOne", JoinKind::FullOuter, {nullptr, "1"}, {"1", nullptr},
            {"NULL|NULL", "1|1", "NULL|NULL"}}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.m_name); });

TEST(CrossJoinTest, ReadsEachLeftRowOnceAndNeverMovesTheRightOverAnEmptyLeft)
{
    // The join owns the operands from its construction on; the raw pointers are kept to read their
    // call counts.
    TestRelation* left = MakeKeys("left", {"1", "2", "3"});
    TestRelation* right = MakeKeys("right", NONE);
    ETCrossJoin emptyRight{AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right)};
    emptyRight.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    // With nothing on the right, a single Move of the join has to run through all the left rows
    // before it can answer false.
    EXPECT_FALSE(emptyRight.Move(NEXT));
    // Three rows and the move that ended the left operand.
    EXPECT_EQ(4, left->Calls("Move"));

    TestRelation* noRows = MakeKeys("left", NONE);
    // This operand does have a row, so a count of zero moves shows that the join did not try it.
    TestRelation* someRows = MakeKeys("right", {"1"});
    ETCrossJoin emptyLeft{AutoPtr<ETRelationalExpr>(noRows), AutoPtr<ETRelationalExpr>(someRows)};
    emptyLeft.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_FALSE(emptyLeft.Move(NEXT));
    EXPECT_EQ(0, someRows->Calls("Move"));
}

TEST(FullOuterJoinTest, ASecondScanUnderAChangedConditionReportsItsOwnUnmatchedRightRows)
{
    TestRelation* left = MakeKeys("left", {"1", "2"});
    // Keys in column 0 for the first scan, in column 1 for the second.
    TestRelation* right = new TestRelation("right", 2);
    // By column 0 the left keys 1 and 2 meet the first two rows and leave the third over. By
    // column 1 they meet the second and third and leave the first over.
    right->AddRow({"1", "5"});
    right->AddRow({"2", "1"});
    right->AddRow({"3", "2"});
    KeyEquals* condition = nullptr;
    std::unique_ptr<ETRelationalExpr> join = MakeJoin(JoinKind::FullOuter, left, right, &condition);
    join->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_EQ((std::vector<std::string>{"1|1|5", "2|2|1", "NULL|3|2"}), ReadRows(*join));

    join->Reset();
    // Changed between scans, before the next Move, so that one scan is judged by one condition
    // throughout.
    condition->SetRightKeyColumn(1);
    // Match flags left from the first scan would still mark the row "1|5" as met, and "NULL|1|5"
    // would be lost.
    EXPECT_EQ((std::vector<std::string>{"1|2|1", "2|3|2", "NULL|1|5"}), ReadRows(*join));

    // Closing ends the scan too: after a reopen the join starts from its first left row.
    join->Close();
    // The second scan left different flags behind, so getting the first scan's rows again also
    // shows that reopening clears them.
    join->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    condition->SetRightKeyColumn(0);
    EXPECT_EQ((std::vector<std::string>{"1|1|5", "2|2|1", "NULL|3|2"}), ReadRows(*join));
}

// Random tables with NULL keys and duplicates against nested loops written out here.
struct Row
{
    // Empty for a NULL key.
    std::optional<std::string> m_key;
    // Prefix and index, such as "L0", so that rows with equal keys can still be told apart in the
    // output.
    std::string m_id;
};

// Draws the row count first and then a key for each row. The generator is shared with the caller,
// so the order of calls decides which tables a seed produces.
std::vector<Row> RandomRows(std::mt19937& random, const std::string& prefix)
{
    // From 0 to 7 rows, which includes empty operands.
    std::uniform_int_distribution<int> size(0, 7);
    // Four keys, k0 to k3, with a draw of 4 standing for NULL. The small range makes duplicates
    // and matches frequent.
    std::uniform_int_distribution<int> key(0, 4);
    std::vector<Row> rows(static_cast<std::size_t>(size(random)));
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int drawn = key(random);
        // The second arm names the optional type because std::nullopt and a plain string have no
        // common type for the conditional.
        rows[i].m_key = (4 == drawn) ? std::nullopt : std::optional<std::string>("k" + std::to_string(drawn));
        rows[i].m_id = prefix + std::to_string(i);
    }
    return rows;
}

// Column 0 is the key, which KeyEquals compares by default, and column 1 the id.
TestRelation* MakeTable(const std::string& name, const std::vector<Row>& rows)
{
    TestRelation* relation = new TestRelation(name, 2);
    for (const Row& row : rows)
    {
        // The text pointers lead into `rows`, which in the oracle test outlives the join that
        // reads the relation.
        relation->AddRow({row.m_key ? row.m_key->c_str() : nullptr, row.m_id.c_str()});
    }
    return relation;
}

// A null pointer stands for the side an outer join fills with NULLs, giving "NULL|NULL" for its
// two columns. A real row with a NULL key still shows its id, as in "NULL|L3".
std::string Text(const Row* row)
{
    return row ? (row->m_key ? *row->m_key : "NULL") + "|" + row->m_id : "NULL|NULL";
}

// True only where KeyEquals gives TRUE. FALSE and UNKNOWN both mean that the rows do not pair.
bool Meet(const Row& left, const Row& right)
{
    return left.m_key && right.m_key && *left.m_key == *right.m_key;
}

// Works out the expected rows in the order the join must deliver them, using only the row data and
// none of the join classes.
std::vector<std::string> Oracle(JoinKind kind, const std::vector<Row>& left, const std::vector<Row>& right)
{
    std::vector<std::string> rows;
    // Puts the left side's text first, also for a right outer join, where the right side drives.
    auto pair = [&rows](const Row* l, const Row* r) { rows.push_back(Text(l) + "|" + Text(r)); };
    // Handled apart because the right rows form the outer loop here, which changes the order of
    // the result and not just its unmatched rows.
    if (JoinKind::RightOuter == kind)
    {
        for (const Row& r : right)
        {
            bool met = false;
            for (const Row& l : left)
            {
                if (Meet(l, r))
                {
                    met = true;
                    pair(&l, &r);
                }
            }
            if (!met)
            {
                pair(nullptr, &r);
            }
        }
        return rows;
    }
    // One flag for each right row, kept across all left rows. Only the full outer join reads them,
    // after the main loop.
    std::vector<bool> rightMet(right.size(), false);
    for (const Row& l : left)
    {
        bool met = false;
        for (std::size_t j = 0; j < right.size(); ++j)
        {
            // A cross join pairs without looking at the keys, so NULL keys pair there as well.
            if (JoinKind::Cross == kind || Meet(l, right[j]))
            {
                met = true;
                rightMet[j] = true;
                pair(&l, &right[j]);
            }
        }
        // Added straight after this left row's own scan, and so before the pairs of the next left
        // row.
        if (!met && (JoinKind::LeftOuter == kind || JoinKind::FullOuter == kind))
        {
            pair(&l, nullptr);
        }
    }
    // Right rows that no left row met come last, in their own order. With an empty left table that
    // is all of them.
    if (JoinKind::FullOuter == kind)
    {
        for (std::size_t j = 0; j < right.size(); ++j)
        {
            if (!rightMet[j])
            {
                pair(nullptr, &right[j]);
            }
        }
    }
    return rows;
}

// How the right operand reports its row count: truly, not at all (the default flag count), or
// too low (the full outer join's flags must grow).
enum class RightCount
{
    True,
    Unknown,
    TooLow
};

// One random run: the join under test, the seed that fixes its tables, and how the right operand
// reports its size.
struct OracleCase
{
    JoinKind m_kind;
    unsigned int m_seed;
    RightCount m_count;
};

class JoinOracleTest : public ::testing::TestWithParam<OracleCase>
{
};

// Checks twenty pairs of tables for each case. One generator runs through all rounds, so the seed
// and the round number in the failure message are enough to find the tables again.
TEST_P(JoinOracleTest, MatchesNestedLoopsOverRandomTables)
{
    std::mt19937 random(GetParam().m_seed);
    for (int round = 0; round < 20; ++round)
    {
        // Left is drawn before right; swapping the two lines would change the tables behind each
        // seed.
        const std::vector<Row> leftRows = RandomRows(random, "L");
        const std::vector<Row> rightRows = RandomRows(random, "R");
        TestRelation* left = MakeTable("left", leftRows);
        TestRelation* right = MakeTable("right", rightRows);
        if (RightCount::Unknown == GetParam().m_count)
        {
            right->ReportRowCount(UNKNOWN_ROWS);
        }
        else if (RightCount::TooLow == GetParam().m_count)
        {
            // Integer division: 7 rows are reported as 2, and 1 or 2 rows as 0. Only an empty
            // table is reported truly.
            right->ReportRowCount(rightRows.size() / 3);
        }
        std::unique_ptr<ETRelationalExpr> join = MakeJoin(GetParam().m_kind, left, right);
        join->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        const std::vector<std::string> expected = Oracle(GetParam().m_kind, leftRows, rightRows);
        ASSERT_EQ(expected, ReadRows(*join)) << "round " << round;
        // A reset scan gives the same rows again.
        join->Reset();
        // Reset is called on a scan that has run to its end, so leftover end state or match flags
        // would show up here.
        ASSERT_EQ(expected, ReadRows(*join)) << "round " << round << " after Reset";
    }
}

// Five kinds with three seeds each make 15 cases, and the two miscounted full outer joins bring
// them to 17.
std::vector<OracleCase> OracleCases()
{
    std::vector<OracleCase> cases;
    for (JoinKind kind :
        {JoinKind::Cross, JoinKind::Inner, JoinKind::LeftOuter, JoinKind::RightOuter, JoinKind::FullOuter})
    {
        for (unsigned int seed : {1u, 7u, 42u})
        {
            cases.push_back(OracleCase{kind, seed, RightCount::True});
        }
    }
    // Only the full outer join gets a miscounting right operand, as its match flags are what
    // depends on that count.
    cases.push_back(OracleCase{JoinKind::FullOuter, 5u, RightCount::Unknown});
    cases.push_back(OracleCase{JoinKind::FullOuter, 9u, RightCount::TooLow});
    return cases;
}

// Empty for a true count, so names read "CrossSeed1" but "FullOuterSeed5RightCountUnknown".
const char* CountName(RightCount count)
{
    return (RightCount::True == count) ? "" : (RightCount::Unknown == count) ? "RightCountUnknown" : "RightCountTooLow";
}

// Kind, seed and count together keep the generated names unique.
INSTANTIATE_TEST_SUITE_P(Joins, JoinOracleTest, ::testing::ValuesIn(OracleCases()),
    [](const ::testing::TestParamInfo<OracleCase>& info) {
        return std::string(KindName(info.param.m_kind)) + "Seed" + std::to_string(info.param.m_seed) +
            CountName(info.param.m_count);
    });

TEST(JoinTest, ConstructionRefusesNullsAtTheirPlacesAndMarksTheRescannedOperand)
{
    // An empty AutoPtr is the null operand. The cross join is used since it takes no condition
    // that could be refused instead.
    EXPECT_EQ("InvalidArgument|Include/SQLEngine/Executor/ETree/ETBinaryExprT|128", ThrownText([] {
        ETCrossJoin join(AutoPtr<ETRelationalExpr>(MakeKeys("left", NONE)), AutoPtr<ETRelationalExpr>());
    }));
    // A right outer join reports a null condition from the left outer join's place, so those two
    // entries expect the same text.
    const struct
    {
        JoinKind m_kind;
        const char* m_place;
    } nullConditions[] = {
        {JoinKind::Inner, "InvalidArgument|ETree/Relational/ETInnerJoin|32"},
        {JoinKind::LeftOuter, "InvalidArgument|ETree/Relational/ETLeftOuterJoin|33"},
        {JoinKind::RightOuter, "InvalidArgument|ETree/Relational/ETLeftOuterJoin|33"},
        {JoinKind::FullOuter, "InvalidArgument|ETree/Relational/ETFullOuterJoin|35"},
    };
    for (const auto& entry : nullConditions)
    {
        EXPECT_EQ(entry.m_place, ThrownText([&entry] {
            AutoPtr<ETRelationalExpr> left(MakeKeys("left", NONE));
            AutoPtr<ETRelationalExpr> right(MakeKeys("right", NONE));
            // The joins are built directly because MakeJoin always supplies a condition.
            // Constructing the temporary is the whole test, so nothing is kept.
            switch (entry.m_kind)
            {
                case JoinKind::Inner:
                    ETInnerJoin(std::move(left), std::move(right), AutoPtr<ETBooleanExpr>());
                    break;
                case JoinKind::LeftOuter:
                    ETLeftOuterJoin(std::move(left), std::move(right), AutoPtr<ETBooleanExpr>());
                    break;
                case JoinKind::RightOuter:
                    ETRightOuterJoin(std::move(left), std::move(right), AutoPtr<ETBooleanExpr>());
                    break;
                default:
                    ETFullOuterJoin(std::move(left), std::move(right), AutoPtr<ETBooleanExpr>());
                    break;
            }
        })) << KindName(entry.m_kind);
    }

    // Child 1 is read again for every driving row: for a right outer join that is its left operand.
    for (JoinKind kind :
        {JoinKind::Cross, JoinKind::Inner, JoinKind::LeftOuter, JoinKind::RightOuter, JoinKind::FullOuter})
    {
        // The operands can be empty, as only the state after construction is looked at and no join
        // is opened.
        TestRelation* left = MakeKeys("left", NONE);
        TestRelation* right = MakeKeys("right", NONE);
        std::unique_ptr<ETRelationalExpr> join = MakeJoin(kind, left, right);
        const bool rightDrives = (JoinKind::RightOuter == kind);
        // Only the operand that is scanned again may be marked resettable, so both sides are
        // checked, each against the opposite answer.
        EXPECT_EQ(rightDrives, left->CanBeReset()) << KindName(kind);
        EXPECT_EQ(!rightDrives, right->CanBeReset()) << KindName(kind);
        // Child 0 is the driving operand. The cast gives the two arms of the conditional a common
        // node type for the comparison.
        EXPECT_EQ(join->GetChild(0), rightDrives ? static_cast<ETNode*>(right) : left) << KindName(kind);
    }
}

TEST(JoinTest, TreeLogNamesEachJoin)
{
    // Children are logged with the driving one first, which is why the right outer join lists
    // right before left.
    const struct
    {
        JoinKind m_kind;
        const char* m_log;
    } logs[] = {
        {JoinKind::Cross, "ETCrossJoin\n    left\n    right"},
        {JoinKind::Inner, "ETInnerJoin\n    left\n    right"},
        {JoinKind::LeftOuter, "ETLeftOuterJoin\n    left\n    right"},
        {JoinKind::RightOuter, "ETRightOuterJoin\n    right\n    left"},
        {JoinKind::FullOuter, "ETFullOuterJoin\n    left\n    right"},
    };
    for (const auto& entry : logs)
    {
        std::unique_ptr<ETRelationalExpr> join = MakeJoin(entry.m_kind, MakeKeys("left", NONE), MakeKeys("right", NONE));
        EXPECT_EQ(entry.m_log, ETTreeLog::DumpToString(join.get()).GetAsUTF8());
        EXPECT_TRUE(join->IsJoinExpr());
        EXPECT_EQ(join.get(), join->GetAsJoin());
    }
}

TEST(JoinTest, DataNeededFollowsTheOutputColumnOrder)
{
    // These two kinds cover both cases: the inner join is driven by its left operand, the right
    // outer join by its right.
    for (JoinKind kind : {JoinKind::Inner, JoinKind::RightOuter})
    {
        TestRelation* left = new TestRelation("left", 2);
        TestRelation* right = new TestRelation("right", 3);
        // Two left and three right columns make output columns 0 to 4. Left column 1 is output 1,
        // and right column 0 is output 2 + 0 = 2, so just those two are not needed.
        left->SetNotNeeded(1);
        right->SetNotNeeded(0);
        std::unique_ptr<ETRelationalExpr> join = MakeJoin(kind, left, right);
        std::vector<bool> needed;
        for (std::uint16_t column = 0; column < 5; ++column)
        {
            needed.push_back(join->GetDataNeeded(column));
        }
        // Left operand's columns first, whichever operand drives.
        EXPECT_EQ((std::vector<bool>{true, false, false, true, true}), needed) << KindName(kind);
        // With five output columns, 5 is the first index past the end.
        EXPECT_EQ("InvalidArgument|ETree/Relational/ETJoin|31", ThrownText([&join] { join->GetDataNeeded(5); }));
    }
}

TEST(JoinTest, RowCountIsTheCrossProductOrNotKnown)
{
    // Two to the power of half the bits in std::size_t, so 2^32 where it has 64 bits. Then half *
    // half wraps to 0 and (half + 1) * half wraps to 2^32, both of which look like ordinary
    // counts, while (half - 1) * (half + 1) is exactly 2^64 - 1, the not-known value.
    const std::size_t half = std::size_t(1) << (4 * sizeof(std::size_t));
    const struct
    {
        std::size_t m_left;
        std::size_t m_right;
        std::size_t m_expected;
    } cases[] = {
        {3, 4, 12},
        {0, 9, 0},
        {UNKNOWN_ROWS, 2, UNKNOWN_ROWS},
        {2, UNKNOWN_ROWS, UNKNOWN_ROWS},
        // The product wraps the count type.
        {half, half, UNKNOWN_ROWS},
        {half + 1, half, UNKNOWN_ROWS},
        // A product that lands on the not-known value is no count either.
        {half - 1, half + 1, UNKNOWN_ROWS},
        // The largest count there is.
        {UNKNOWN_ROWS - 1, 1, UNKNOWN_ROWS - 1},
    };
    for (const auto& entry : cases)
    {
        // The operands hold no rows at all: the result has to come from the reported counts alone,
        // and the join is not even opened.
        TestRelation* left = MakeKeys("left", NONE);
        TestRelation* right = MakeKeys("right", NONE);
        left->ReportRowCount(entry.m_left);
        right->ReportRowCount(entry.m_right);
        ETCrossJoin join{AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right)};
        EXPECT_EQ(entry.m_expected, join.GetRowCount()) << entry.m_left << " x " << entry.m_right;
    }
    // The product, 10^10, is above 2^32 and needs a 64-bit std::size_t. It would show a
    // multiplication done in 32 bits.
    if (sizeof(std::size_t) >= 8)
    {
        // Past 32 bits: 100000 x 100000.
        TestRelation* left = MakeKeys("left", NONE);
        TestRelation* right = MakeKeys("right", NONE);
        left->ReportRowCount(100000);
        right->ReportRowCount(100000);
        ETCrossJoin join{AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right)};
        EXPECT_EQ(std::size_t(10000000000ull), join.GetRowCount());
    }
    // How many pairs pass a condition cannot be told from the operands' counts, so even one row
    // against one row with equal keys is reported as not known.
    for (JoinKind kind : {JoinKind::Inner, JoinKind::LeftOuter, JoinKind::RightOuter, JoinKind::FullOuter})
    {
        std::unique_ptr<ETRelationalExpr> join = MakeJoin(kind, MakeKeys("left", {"1"}), MakeKeys("right", {"1"}));
        EXPECT_EQ(UNKNOWN_ROWS, join->GetRowCount()) << KindName(kind);
    }
}

TEST(JoinTest, BookmarkOfAJoinedRowLeadsBackToThatPair)
{
    // Rows without a partner on either side, so that the outer joins deliver NULL-extended rows.
    for (JoinKind kind :
        {JoinKind::Cross, JoinKind::Inner, JoinKind::LeftOuter, JoinKind::RightOuter, JoinKind::FullOuter})
    {
        // Keys 1 and 2 have partners in reverse order on the right, while left 4 and right 3 have
        // none. The full outer join therefore gives 1|1, 2|2, 4|NULL and NULL|3.
        TestRelation* left = MakeKeys("left", {"1", "2", "4"});
        TestRelation* right = MakeKeys("right", {"3", "2", "1"});
        std::unique_ptr<ETRelationalExpr> join = MakeJoin(kind, left, right);
        join->Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
        // An outer join's bookmark adds a byte naming the sides its row stands on.
        const bool outer = (JoinKind::Cross != kind && JoinKind::Inner != kind);
        // Each scripted operand's bookmark takes one std::size_t, so with 8-byte sizes a joined
        // bookmark is 16 bytes, or 17 for an outer join.
        ASSERT_EQ(2 * sizeof(std::size_t) + (outer ? 1 : 0), join->GetBookmarkSize()) << KindName(kind);
        std::vector<std::vector<unsigned char>> bookmarks;
        std::vector<std::string> rows;
        while (join->Move(NEXT))
        {
            // Constructs a buffer of exactly the bookmark's size for GetBookmark to fill.
            bookmarks.emplace_back(join->GetBookmarkSize());
            join->GetBookmark(bookmarks.back().data());
            // The texts are saved while the join is on the row, to compare with what it shows
            // after going back.
            rows.push_back(ColumnText(*join, 0) + "|" + ColumnText(*join, 1));
        }
        // Back to each row, the last first, through copies of the bookmarks.
        for (std::size_t i = rows.size(); i-- > 0;)
        {
            // The copy lies at another address, so the join has to find the row from the bytes
            // alone.
            const std::vector<unsigned char> copy = bookmarks[i];
            // The first of these calls comes after the scan has ended, so it also has to bring an
            // ended join back onto a row.
            ASSERT_TRUE(join->GotoBookmark(copy.data())) << KindName(kind);
            EXPECT_EQ(rows[i], ColumnText(*join, 0) + "|" + ColumnText(*join, 1)) << KindName(kind);
        }
        // A left or right outer join moves on from the row it went back to.
        if (JoinKind::LeftOuter == kind || JoinKind::RightOuter == kind)
        {
            // For the left outer join the first row is 1|1, for the right outer join it is NULL|3.
            // Both must then deliver the rest in the original order, whatever rows were visited in
            // between.
            ASSERT_TRUE(join->GotoBookmark(bookmarks[0].data()));
            EXPECT_EQ(std::vector<std::string>(rows.begin() + 1, rows.end()), ReadRows(*join)) << KindName(kind);
        }
    }
}

TEST(JoinTest, NoBookmarksUnlessBothOperandsHaveThem)
{
    // A size of 0 means an operand has no bookmarks, and the join then has none either. For
    // {65535, 1} the sum 65536 does not fit an unsigned short, so the join answers 0 instead of a
    // wrapped size.
    const struct
    {
        unsigned short m_left;
        unsigned short m_right;
        unsigned short m_expected;
    } cases[] = {{4, 8, 12}, {8, 0, 0}, {0, 8, 0}, {65535, 1, 0}};
    for (const auto& entry : cases)
    {
        TestRelation* left = MakeKeys("left", NONE);
        TestRelation* right = MakeKeys("right", NONE);
        left->SetBookmarkSize(entry.m_left);
        right->SetBookmarkSize(entry.m_right);
        ETCrossJoin join{AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right)};
        EXPECT_EQ(entry.m_expected, join.GetBookmarkSize()) << entry.m_left << " + " << entry.m_right;
    }

    // Child 1 is not asked to go anywhere when child 0 cannot.
    TestRelation* left = MakeKeys("left", {"1"});
    TestRelation* right = MakeKeys("right", {"1"});
    ETCrossJoin join{AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right)};
    join.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    ASSERT_TRUE(join.Move(NEXT));
    std::vector<unsigned char> bookmark(join.GetBookmarkSize());
    join.GetBookmark(bookmark.data());
    // Switched on only after a valid bookmark was taken, so the failure can come from nothing but
    // the left operand's refusal.
    left->FailGotoBookmark();
    EXPECT_FALSE(join.GotoBookmark(bookmark.data()));
    EXPECT_EQ(0, right->GotoCalls());
}

TEST(JoinTest, LifeCycleReachesOperandsAndCondition)
{
    // Raw pointers to operands and condition are kept because their call counts are read while the
    // join owns them.
    TestRelation* left = MakeKeys("left", {"1", "2"});
    TestRelation* right = MakeKeys("right", {"1"});
    // Always TRUE whatever the keys are, so this test does not depend on matching.
    ETScriptedBooleanExpr* condition = new ETScriptedBooleanExpr(ET_TRUE);
    ETLeftOuterJoin join{AutoPtr<ETRelationalExpr>(left), AutoPtr<ETRelationalExpr>(right),
        AutoPtr<ETBooleanExpr>(condition)};
    EXPECT_FALSE(join.IsOpen());
    join.Open(Orvex::DSI::CURSOR_FORWARD_ONLY);
    EXPECT_TRUE(join.IsOpen());
    EXPECT_EQ(1, condition->Calls("Open"));
    // One row is read first, so the Reset below interrupts a scan that is under way.
    ASSERT_TRUE(join.Move(NEXT));

    // A reset reaches the driving operand and the condition; the rescanned one is reset by the loop.
    const int rightResets = right->Calls("Reset");
    // The right operand's count is compared with the number noted just before, since Move may
    // already have reset it.
    join.Reset();
    EXPECT_EQ(1, left->Calls("Reset"));
    EXPECT_EQ(1, condition->Calls("Reset"));
    EXPECT_EQ(rightResets, right->Calls("Reset"));
    // The scan starts over from left row 1. The pair "2|1" appears because the condition accepts
    // any two rows.
    EXPECT_EQ((std::vector<std::string>{"1|1", "2|1"}), ReadRows(join));

    join.Close();
    EXPECT_FALSE(join.IsOpen());
    // One Close of the join must reach both operands and the condition exactly once. The join is
    // still in scope here, so the pointers are valid.
    EXPECT_EQ(1, left->Calls("Close"));
    EXPECT_EQ(1, right->Calls("Close"));
    EXPECT_EQ(1, condition->Calls("Close"));
}

} // namespace
