// ANY, ALL and IN against a one-column subquery, typed and character, built through the comparison
// factory: the three-valued results, where the scan stops (moves and values read), no value read
// for a NULL left value where that decides early, and a rewind for every evaluation.

#include "ETPredicateTestSupport.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace ETTestSupport;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;

// Runs ANY, ALL and IN nodes over a scripted subquery and checks the truth value together with how
// much of the subquery was used. A table entry becomes text cells, SubqueryRun turns these into a
// scripted relation and value and has ETComparisonFactory build the node, and Check evaluates the
// node and compares call counts. The node owns the relation and the value; the run keeps plain
// pointers to them for counting and for scripting failures. Check expects counts that start at
// zero, so it must come before any other evaluation of the same run.
enum Family
{
    ANY,
    ALL,
    IN
};

// Marks SQL NULL in two ways: a row hands this text to Cells, while a left value equal to it is
// never set. The word NULL can therefore not serve as an ordinary character value in the tables.
const std::string NUL = "NULL";

// Builds the family's node over `left` and the rows, opens it, evaluates it twice and checks the
// result and the subquery's calls of each evaluation.
struct SubqueryRun
{
    SubqueryRun(Family family, SEComparisonType op, short sqlType, bool isUnsigned, bool emptyStringIsNull,
        const std::string& left, const std::vector<std::string>& rows)
        : m_subquery(new ETScriptedRelation()), m_left(new ETScriptedValueExpr())
    {
        // The type, the column and the functor factory are gone when the constructor returns, so
        // the node must not need them in Evaluate.
        std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType, isUnsigned);
        for (const std::string& row : rows)
        {
            m_subquery->AddRow(Cells({row}));
        }
        // A scripted value that was never set reads as NULL.
        if (NUL != left)
        {
            m_left->SetValue(left);
        }
        Orvex::DSI::DSIColumnMetadata column;
        Orvex::SQLEngine::DSIExtFunctorFactory functors;
        // MakeNewInPredicate takes no operator, so `op` has no effect for IN.
        ETBooleanExpr* node = (IN == family)
            ? ETComparisonFactory::MakeNewInPredicate(type.get(), column, SharedPtr<ETValueExpr>(m_left),
                  AutoPtr<ETRelationalExpr>(m_subquery), &m_collators, &functors, emptyStringIsNull)
            : ETComparisonFactory::MakeNewQuantifiedComparison((ANY == family) ? SE_QUANT_ANY : SE_QUANT_ALL, op,
                  type.get(), column, SharedPtr<ETValueExpr>(m_left), AutoPtr<ETRelationalExpr>(m_subquery),
                  &m_collators, emptyStringIsNull);
        m_node.reset(node);
        m_node->Open();
    }

    // `moves` and `valuesRead` are for one evaluation, while the scripted objects count on, hence
    // the factor: 2 moves expected means a total of 2 after the first round and 4 after the
    // second. The second round would show a missing rewind or a result left over from the first.
    void Check(ETBooleanValue result, int moves, int valuesRead)
    {
        for (int round = 1; round <= 2; ++round)
        {
            SCOPED_TRACE(round);
            EXPECT_STREQ(TruthName(result), TruthName(m_node->Evaluate()));
            EXPECT_EQ(round, m_subquery->Calls("Reset")) << "one rewind per evaluation";
            EXPECT_EQ(round * moves, m_subquery->Calls("Move"));
            EXPECT_EQ(round * valuesRead, m_subquery->Calls("RetrieveData"));
            EXPECT_EQ(round, m_left->Calls("RetrieveData")) << "the value is read once per evaluation";
        }
    }

    // Declared ahead of m_collators and m_references, whose initializers use it.
    SharedPtr<CountingCollator> m_collator{new CountingCollator()};
    ScriptedCollatorFactory m_collators{m_collator.Get()};
    // Counts relative to its own construction: Outstanding is 0 although m_collator still holds a
    // reference.
    CollatorReferences m_references{m_collator.Get()};
    // Borrowed, like m_left: both pointers dangle once m_node is reset.
    ETScriptedRelation* m_subquery;
    ETScriptedValueExpr* m_left;
    // Declared last and so destroyed first, while the collator it refers to still exists.
    std::unique_ptr<ETBooleanExpr> m_node;
};

// ---- Typed ----------------------------------------------------------------------------------

// A TINYINT as its one byte.
std::string Byte(int value)
{
    // Keeps the bit pattern, so -1 becomes the byte 0xFF, which a signed TINYINT reads as -1 and
    // an unsigned one as 255.
    return std::string(1, static_cast<char>(value));
}

// Outside the range of a byte, signed or unsigned, so it cannot collide with a real value.
constexpr int N = 1000; // NULL

struct TypedCase
{
    const char* m_name;
    Family m_family;
    SEComparisonType m_op;
    bool m_isUnsigned;
    int m_left;
    std::vector<int> m_rows;
    ETBooleanValue m_result;
    // Includes the move that finds the end: an empty subquery takes 1, and three rows read to the
    // end take 4.
    int m_moves;
    int m_valuesRead;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class ETTypedSubqueryTest : public ::testing::TestWithParam<TypedCase>
{
};

TEST_P(ETTypedSubqueryTest, ResultAndWhereTheScanStops)
{
    const TypedCase& c = GetParam();
    std::vector<std::string> rows;
    for (int row : c.m_rows)
    {
        rows.push_back((N == row) ? NUL : Byte(row));
    }
    SubqueryRun run(c.m_family, c.m_op, SQL_TINYINT, c.m_isUnsigned, false, (N == c.m_left) ? NUL : Byte(c.m_left), rows);
    run.Check(c.m_result, c.m_moves, c.m_valuesRead);
}

constexpr SEComparisonType EQ = SE_COMP_EQUAL;
constexpr SEComparisonType NE = SE_COMP_NOT_EQUAL;
constexpr SEComparisonType GT = SE_COMP_GREATER_THAN;
constexpr SEComparisonType LT = SE_COMP_LESS_THAN;

// A full scan makes one move more than it reads values. AnyNullRowWithoutMatch: the NULL row makes
// the answer undecided, 4 does not equal 5, and the third move finds the end, giving UNKNOWN with
// 3 moves and 2 reads. AllUnsigned255NotBelow: 255 < 1 fails on the first row, so the scan ends
// with 1 move and 1 read, where the signed -1 passes both rows.
const TypedCase TYPED_CASES[] = {
    // ANY: TRUE at the first match; a NULL value is decided by one move.
    {"AnyEmptyIsFalse", ANY, EQ, false, 5, {}, ET_FALSE, 1, 0},
    {"AnyNullValueEmptyIsFalse", ANY, EQ, false, N, {}, ET_FALSE, 1, 0},
    {"AnyNullValueWithRowsIsUnknown", ANY, EQ, false, N, {5, 6}, ET_UNKNOWN, 1, 0},
    {"AnyMatchAfterNullRow", ANY, EQ, false, 5, {N, 5, 7}, ET_TRUE, 2, 2},
    {"AnyNullRowWithoutMatch", ANY, EQ, false, 5, {N, 4}, ET_UNKNOWN, 3, 2},
    {"AnyNoMatch", ANY, EQ, false, 5, {4, 6}, ET_FALSE, 3, 2},
    {"AnyLess", ANY, LT, false, 5, {4, 6}, ET_TRUE, 2, 2},
    {"AnyGreaterNone", ANY, GT, false, 5, {5, 6}, ET_FALSE, 3, 2},
    {"AnyNotEqualOnlyEqual", ANY, NE, false, 5, {5}, ET_FALSE, 2, 1},
    {"AnyNotEqualOneDiffers", ANY, NE, false, 5, {5, 6}, ET_TRUE, 2, 2},
    // ALL: FALSE at the first failing row.
    {"AllEmptyIsTrue", ALL, GT, false, 5, {}, ET_TRUE, 1, 0},
    {"AllNullValueEmptyIsTrue", ALL, GT, false, N, {}, ET_TRUE, 1, 0},
    {"AllNullValueWithNullRowsIsUnknown", ALL, GT, false, N, {N, N}, ET_UNKNOWN, 1, 0},
    {"AllGreaterThanEvery", ALL, GT, false, 5, {1, 2, 3}, ET_TRUE, 4, 3},
    {"AllNullRowUndecided", ALL, GT, false, 5, {1, N}, ET_UNKNOWN, 3, 2},
    {"AllFailingAfterNullRow", ALL, GT, false, 5, {N, 9}, ET_FALSE, 2, 2},
    {"AllFailingFirstStops", ALL, GT, false, 5, {9, N}, ET_FALSE, 1, 1},
    {"AllEqualEvery", ALL, EQ, false, 5, {5, 5}, ET_TRUE, 3, 2},
    {"AllEqualOneDiffers", ALL, EQ, false, 5, {5, 6}, ET_FALSE, 2, 2},
    {"AllNotEqualEvery", ALL, NE, false, 5, {4, 6}, ET_TRUE, 3, 2},
    {"AllNotEqualOneEqual", ALL, NE, false, 5, {4, 5}, ET_FALSE, 2, 2},
    // The same bytes, signed and unsigned: -1 against 255.
    {"AllSignedMinusOneBelow", ALL, LT, false, -1, {1, 2}, ET_TRUE, 3, 2},
    {"AllUnsigned255NotBelow", ALL, LT, true, -1, {1, 2}, ET_FALSE, 1, 1},
    {"AnyUnsigned255Above", ANY, GT, true, -1, {1}, ET_TRUE, 1, 1},
    // IN is = ANY.
    {"InEmptyIsFalse", IN, EQ, false, 5, {}, ET_FALSE, 1, 0},
    {"InNullValueEmptyIsFalse", IN, EQ, false, N, {}, ET_FALSE, 1, 0},
    {"InNullValueWithRowsIsUnknown", IN, EQ, false, N, {N, 4}, ET_UNKNOWN, 1, 0},
    {"InMatchAfterNullRow", IN, EQ, false, 5, {N, 5}, ET_TRUE, 2, 2},
    {"InNullRowWithoutMatch", IN, EQ, false, 5, {4, N}, ET_UNKNOWN, 3, 2},
    {"InNoMatch", IN, EQ, false, 5, {4, 6}, ET_FALSE, 3, 2},
    {"InDuplicatesStopAtTheFirst", IN, EQ, false, 5, {5, 5, 5}, ET_TRUE, 1, 1},
};

// The case name becomes part of the test name, so it must be unique in its table and consist of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ETTypedSubqueryTest, ::testing::ValuesIn(TYPED_CASES),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.m_name); });

// The exception leaves the scan unfinished. The next evaluation has to start again from the first
// row, where 4 fails, and reach 5 on the second. Check is not used because its counts assume a
// fresh run.
TEST(ETTypedSubqueryStateTest, AFailedMoveLeavesTheNodeUsable)
{
    SubqueryRun run(ANY, EQ, SQL_TINYINT, false, false, Byte(5), {Byte(4), Byte(5)});
    run.m_subquery->FailOn("Move");
    EXPECT_THROW(run.m_node->Evaluate(), ETScriptedFailure);
    run.m_subquery->FailOn("");
    EXPECT_STREQ("TRUE", TruthName(run.m_node->Evaluate()));
    // A NULL value now: nothing of the row decided before stays in the holders.
    run.m_left->SetNull();
    // UNKNOWN needs a subquery with rows and a NULL value; a 5 left in the value's holder would
    // match the second row and give TRUE.
    EXPECT_STREQ("UNKNOWN", TruthName(run.m_node->Evaluate()));
}

// ---- Character ------------------------------------------------------------------------------

struct CharCase
{
    const char* m_name;
    Family m_family;
    SEComparisonType m_op;
    // When set, NULL, the empty string and a string of blanks compare as equal. NULL against "x"
    // is FALSE for <> as well as for =, so neither result can be had by negating the other.
    bool m_emptyStringIsNull;
    std::string m_left;
    std::vector<std::string> m_rows;
    ETBooleanValue m_result;
    int m_moves;
    int m_valuesRead;
};

void PrintTo(const CharCase& c, std::ostream* os)
{
    *os << c.m_name;
}

class ETCharSubqueryTest : public ::testing::TestWithParam<CharCase>
{
};

TEST_P(ETCharSubqueryTest, ResultAndWhereTheScanStops)
{
    const CharCase& c = GetParam();
    SubqueryRun run(c.m_family, c.m_op, SQL_VARCHAR, false, c.m_emptyStringIsNull, c.m_left, c.m_rows);
    run.Check(c.m_result, c.m_moves, c.m_valuesRead);
    EXPECT_EQ(1, run.m_references.Outstanding()) << "the node keeps one reference, the factory none";
    // Must follow Check, since it also destroys the relation and the value whose counts Check
    // reads.
    run.m_node.reset();
    EXPECT_EQ(0, run.m_references.Outstanding());
}

constexpr SEComparisonType LE = SE_COMP_LESS_THAN_OR_EQUAL;

// With the empty-string mode set, IN may not answer early for a NULL value, because a row could
// equal it: {"", "x"} is TRUE after 1 read, {"x"} is FALSE after 1 read and 2 moves. With the mode
// clear, the same NULL value against {"x", "y"} is UNKNOWN after 1 move and no read.
const CharCase CHAR_CASES[] = {
    // NULL is UNKNOWN.
    {"AnyMatchAfterNullRow", ANY, EQ, false, "a", {"b", NUL, "a"}, ET_TRUE, 3, 3},
    {"AnyNullRowWithoutMatch", ANY, EQ, false, "a", {"b", NUL}, ET_UNKNOWN, 3, 2},
    {"InNoMatch", IN, EQ, false, "a", {"b"}, ET_FALSE, 2, 1},
    {"AllNullRowUndecided", ALL, EQ, false, "a", {"a", NUL}, ET_UNKNOWN, 3, 2},
    {"AllFailingAfterNullRow", ALL, EQ, false, "a", {NUL, "b"}, ET_FALSE, 2, 2},
    {"AllLessThanEvery", ALL, LT, false, "a", {"b", "c"}, ET_TRUE, 3, 2},
    {"AllTrailingBlanksAndTabsIgnored", ALL, EQ, false, "a", {"a  ", "a\t", "a"}, ET_TRUE, 4, 3},
    {"InTrailingBlanksIgnored", IN, EQ, false, "a", {"a   "}, ET_TRUE, 1, 1},
    {"InLeadingBlanksCount", IN, EQ, false, "a", {" a"}, ET_FALSE, 2, 1},
    // A NULL value: IN answers from one move; ANY and ALL read every row, each UNKNOWN.
    {"InNullValueDecidesEarly", IN, EQ, false, NUL, {"x", "y"}, ET_UNKNOWN, 1, 0},
    {"AnyNullValueReadsEveryRow", ANY, EQ, false, NUL, {"x", "y"}, ET_UNKNOWN, 3, 2},
    {"AllNullValueReadsEveryRow", ALL, EQ, false, NUL, {"x", "y"}, ET_UNKNOWN, 3, 2},
    {"AnyEmptyIsFalse", ANY, EQ, false, NUL, {}, ET_FALSE, 1, 0},
    {"AllEmptyIsTrue", ALL, EQ, false, NUL, {}, ET_TRUE, 1, 0},
    {"InEmptyIsFalse", IN, EQ, false, NUL, {}, ET_FALSE, 1, 0},
    // Empty strings are NULL: never UNKNOWN.
    {"EmptyIsNullAnyEmptyEqualsNull", ANY, EQ, true, "", {NUL}, ET_TRUE, 1, 1},
    {"EmptyIsNullInNullEqualsEmpty", IN, EQ, true, NUL, {"", "x"}, ET_TRUE, 1, 1},
    {"EmptyIsNullInNullAgainstValueReadsIt", IN, EQ, true, NUL, {"x"}, ET_FALSE, 2, 1},
    {"EmptyIsNullAnyNullAgainstValue", ANY, EQ, true, NUL, {"x"}, ET_FALSE, 2, 1},
    {"EmptyIsNullAllNullEqualsBlanks", ALL, EQ, true, NUL, {NUL, "  ", ""}, ET_TRUE, 4, 3},
    {"EmptyIsNullAllNullAgainstValue", ALL, EQ, true, NUL, {"x"}, ET_FALSE, 1, 1},
    {"EmptyIsNullAllNullNotEqualValue", ALL, NE, true, NUL, {"x"}, ET_FALSE, 1, 1},
    {"EmptyIsNullAllValueNotEqualNull", ALL, NE, true, "x", {NUL}, ET_FALSE, 1, 1},
    {"EmptyIsNullAnyValueNotEqualOther", ANY, NE, true, "x", {NUL, "y"}, ET_TRUE, 2, 2},
    {"EmptyIsNullAllEmptyNotBelowEmpty", ALL, LT, true, "", {""}, ET_FALSE, 1, 1},
    {"EmptyIsNullAllEmptyAtMostEmpty", ALL, LE, true, "", {""}, ET_TRUE, 2, 1},
    {"EmptyIsNullEmptyBelowValue", ANY, LT, true, "", {"a"}, ET_TRUE, 1, 1},
    {"EmptyIsNullAllEmptyIsTrue", ALL, EQ, true, "x", {}, ET_TRUE, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, ETCharSubqueryTest, ::testing::ValuesIn(CHAR_CASES),
    [](const ::testing::TestParamInfo<CharCase>& info) { return std::string(info.param.m_name); });

} // namespace
