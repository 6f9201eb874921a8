/*
 * Checks the plain sort node and the top-N sort node, which is used here through AESort pointers,
 * over a fake table operand. The helpers build operand, keys and node, so most tests differ only
 * in keys, column count and percent flag. One suite runs each behaviour for both kinds, a second
 * compares a fixed node with variants of itself, and the last two tests cover the row count child
 * and the visitor and cast calls. Live node counts taken before and after a refused construction
 * show that nothing leaks.
 */
#include "AEValueTestNodes.h"

#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace AETestNodes;
using Orvex::SQLEngine::AESort;
using Orvex::SQLEngine::AETopNSort;
using Orvex::SQLEngine::SESortSpec;

namespace {

using Specs = std::vector<SESortSpec>;

// Names the columns c0, c1 and so on, so a sort key's column number is also the number in the
// column's name.
AutoPtr<AERelationalExpr> MakeTable(std::size_t columns)
{
    std::vector<ColumnDef> defs;
    for (std::size_t i = 0; i < columns; ++i)
    {
        defs.push_back({"c" + std::to_string(i)});
    }
    return AutoPtr<AERelationalExpr>(new FakeTable("k", "s", "t", defs));
}

AutoPtr<Specs> MakeSpecs(const Specs& specs)
{
    return AutoPtr<Specs>(new Specs(specs));
}

// The percent flag reaches only the top-N node; for a plain sort it is dropped. The top-N row
// count is the literal 10 in each case, so it never makes two nodes differ.
AutoPtr<AESort> MakeSort(bool topN, std::size_t columns, const Specs& specs, std::uint16_t count, bool percent = false)
{
    if (topN)
    {
        return AutoPtr<AESort>(new AETopNSort(MakeTable(columns), MakeValue(AE_NT_LITERAL, "10"), percent, MakeSpecs(specs), count));
    }
    return AutoPtr<AESort>(new AESort(MakeTable(columns), MakeSpecs(specs), count));
}

// Each behaviour holds for a plain and a top-N sort.
class AESortKindTest : public ::testing::TestWithParam<bool>
{
};

// With 3 operand columns and a count of 2, column 2 can still be sorted on but is refused by
// GetColumn. A count of 0 means no narrowing, so all 3 columns show.
TEST_P(AESortKindTest, ColumnCountHidesSortOnlyColumns)
{
    // SELECT a, b FROM t ORDER BY c
    AutoPtr<AESort> sort = MakeSort(GetParam(), 3, {{2, true}}, 2);
    ASSERT_EQ(2, sort->GetColumnCount());
    EXPECT_EQ(sort->GetOperand()->GetColumn(1), sort->GetColumn(1));
    EXPECT_EQ("InvalidArgument AETree/AESort", Thrown([&] { sort->GetColumn(2); }));

    AutoPtr<AESort> all = MakeSort(GetParam(), 3, {{0, false}}, 0);
    EXPECT_EQ(3, all->GetColumnCount());
    EXPECT_EQ(all->GetOperand()->GetColumn(2), all->GetColumn(2));
}

// Five columns allow keys 0 to 4. The refused list starts with a valid key, so the check must go
// past the first one. By the time the exception is caught, the operand and, for top-N, the row
// count must already be freed.
TEST_P(AESortKindTest, KeysMustNameAnOperandColumnAndARefusalFreesEverything)
{
    const int before = LiveNodes();
    EXPECT_EQ("OrderByPositionNumberOutOfRange", Thrown([&] { MakeSort(GetParam(), 5, {{0, true}, {5, true}}, 0); }));
    EXPECT_EQ(before, LiveNodes());
    EXPECT_EQ("nothing thrown", Thrown([&] { MakeSort(GetParam(), 5, {{4, false}}, 0); }));
}

TEST_P(AESortKindTest, DataNeededAndDetachedOperand)
{
    AutoPtr<AESort> sort = MakeSort(GetParam(), 4, {{0, true}}, 0);
    // The request is passed to the operand under the same column number, and the whole map is
    // compared so that no other column gets marked.
    sort->SetDataNeeded(3, true);
    EXPECT_EQ((std::map<std::uint16_t, bool>{{3, true}}), static_cast<FakeTable*>(sort->GetOperand())->m_needed);
    AutoPtr<AERelationalExpr> taken = sort->TakeOperand();
    // With a count of 0 the number of columns comes from the operand, so both calls fail once it
    // is taken.
    EXPECT_EQ("InvalidAET AETree/AESort", Thrown([&] { sort->GetColumnCount(); }));
    EXPECT_EQ("InvalidAET AETree/AESort", Thrown([&] { sort->GetColumn(0); }));
    // A stored count answers without the operand.
    AutoPtr<AESort> narrowed = MakeSort(GetParam(), 4, {{0, true}}, 2);
    AutoPtr<AERelationalExpr> alsoTaken = narrowed->TakeOperand();
    EXPECT_EQ(2, narrowed->GetColumnCount());
    EXPECT_EQ("InvalidAET AETree/AESort", Thrown([&] { narrowed->GetColumn(0); }));
}

// The clone must own its keys and operand, and the operand's parent must be the clone, not the
// source. Equivalence still holds because it compares content, not addresses.
TEST_P(AESortKindTest, CopyKeepsKeysAndCountWithAnOperandOfItsOwn)
{
    AutoPtr<AESort> sort = MakeSort(GetParam(), 4, {{3, false}, {1, true}}, 2);
    AutoPtr<AESort> copy(static_cast<AESort*>(sort->Clone()));
    ASSERT_EQ(2u, copy->GetSortSpecs().size());
    EXPECT_EQ(3, copy->GetSortSpecs()[0].m_column);
    EXPECT_FALSE(copy->GetSortSpecs()[0].m_isAscending);
    EXPECT_EQ(1, copy->GetSortSpecs()[1].m_column);
    EXPECT_NE(&sort->GetSortSpecs(), &copy->GetSortSpecs());
    EXPECT_EQ(2, copy->GetColumnCount());
    EXPECT_NE(sort->GetOperand(), copy->GetOperand());
    EXPECT_EQ(copy.Get(), copy->GetOperand()->GetParent());
    EXPECT_TRUE(copy->IsEquivalent(sort.Get()));
}

INSTANTIATE_TEST_SUITE_P(Kinds, AESortKindTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "TopNSort" : "Sort"); });

// One variant set against the node with keys 1 ascending and 2 descending, count 3 and no percent.
// m_equivalent is the answer for a top-N sort.
struct SortEquivalenceCase
{
    const char* m_name;
    Specs m_specs;
    std::uint16_t m_count;
    bool m_percent;
    bool m_equivalent;
};

class AESortEquivalenceTest : public ::testing::TestWithParam<SortEquivalenceCase>
{
};

// Equivalence is asked from both sides, since it must be symmetric. For the Percent case the top-N
// pair differs while the plain pair is equal.
TEST_P(AESortEquivalenceTest, KeysCountAndPercentDecide)
{
    const SortEquivalenceCase& c = GetParam();
    for (bool topN : {false, true})
    {
        AutoPtr<AESort> node = MakeSort(topN, 4, {{1, true}, {2, false}}, 3, false);
        // The percent flag exists only on a top-N sort; a plain sort's other is then the same.
        const bool expected = c.m_equivalent || (!topN && c.m_percent);
        AutoPtr<AESort> other = MakeSort(topN, 4, c.m_specs, c.m_count, c.m_percent);
        EXPECT_EQ(expected, node->IsEquivalent(other.Get())) << (topN ? "top-N" : "plain");
        EXPECT_EQ(expected, other->IsEquivalent(node.Get())) << (topN ? "top-N" : "plain");
    }
}

INSTANTIATE_TEST_SUITE_P(Equivalence, AESortEquivalenceTest,
    ::testing::Values(SortEquivalenceCase{"Same", {{1, true}, {2, false}}, 3, false, true},
        SortEquivalenceCase{"OtherDirection", {{1, true}, {2, true}}, 3, false, false},
        SortEquivalenceCase{"OtherColumn", {{1, true}, {3, false}}, 3, false, false},
        SortEquivalenceCase{"FewerKeys", {{1, true}}, 3, false, false},
        SortEquivalenceCase{"OtherCount", {{1, true}, {2, false}}, 0, false, false},
        SortEquivalenceCase{"Percent", {{1, true}, {2, false}}, 3, true, false}),
    [](const ::testing::TestParamInfo<SortEquivalenceCase>& info) { return std::string(info.param.m_name); });

// The test keeps its own share of the row count, so it can compare addresses and read the parent
// the constructor set. Child 0 is the operand and child 1 the row count.
TEST(AETopNSortTest, RowCountIsChildOneAndTheCopyHasItsOwn)
{
    SharedPtr<AEValueExpr> rowCount = MakeValue(AE_NT_LITERAL, "10");
    AETopNSort sort(MakeTable(2), rowCount, true, MakeSpecs({{0, true}}), 0);
    ASSERT_EQ(2u, sort.GetChildCount());
    EXPECT_EQ(sort.GetOperand(), sort.GetChild(0));
    EXPECT_EQ(rowCount.Get(), sort.GetChild(1));
    EXPECT_EQ(rowCount.Get(), sort.GetValueExpr());
    EXPECT_EQ(&sort, rowCount->GetParent());
    EXPECT_TRUE(sort.IsPercent());
    EXPECT_EQ("InvalidArgument AETree/AETopNSort", Thrown([&] { sort.GetChild(2); }));

    AutoPtr<AETopNSort> copy(static_cast<AETopNSort*>(sort.Clone()));
    EXPECT_NE(rowCount.Get(), copy->GetValueExpr());
    EXPECT_EQ(copy.Get(), copy->GetValueExpr()->GetParent());
    EXPECT_TRUE(copy->IsPercent());

    // Counted while the sort and its copy are alive, so only nodes of the refused construction can
    // change it. A null row count is refused, and the table already handed over must be freed.
    const int before = LiveNodes();
    EXPECT_EQ("InvalidArgument AETree/AETopNSort",
        Thrown([&] { AETopNSort refused(MakeTable(2), SharedPtr<AEValueExpr>(), false, MakeSpecs({}), 0); }));
    EXPECT_EQ(before, LiveNodes());
}

// Appends a word for each visit, so the text shows both which method was called and in what order.
class SortRecorder : public AENodeVisitor
{
public:
    void VisitSort(AESort*) override { m_seen += "Sort "; }
    void VisitTopNSort(AETopNSort*) override { m_seen += "TopNSort "; }

    std::string m_seen;
};

TEST(AESortCastTest, KindsVisitsAndCasts)
{
    AutoPtr<AESort> sort = MakeSort(false, 1, {}, 0);
    AutoPtr<AESort> topN = MakeSort(true, 1, {}, 0);
    SortRecorder recorder;
    sort->AcceptVisitor(recorder);
    topN->AcceptVisitor(recorder);
    EXPECT_EQ("Sort TopNSort ", recorder.m_seen);
    EXPECT_EQ(AE_NT_SORT, sort->GetNodeType());
    EXPECT_EQ(AE_NT_TOP_N_SORT, topN->GetNodeType());
    EXPECT_EQ("AESort", sort->GetLogString().GetAsUTF8());
    EXPECT_EQ("AETopNSort", topN->GetLogString().GetAsUTF8());
    // A top-N sort also answers as a sort, but a plain sort refuses the top-N cast with an
    // exception instead of returning null.
    EXPECT_EQ(topN.Get(), topN->GetAsSort());
    EXPECT_EQ(topN.Get(), topN->GetAsTopNSort());
    EXPECT_EQ(1u, sort->GetChildCount());
    EXPECT_EQ("InvalidOperation GetAsTopNSort AETree/AEQueryOperation", Thrown([&] { sort->GetAsTopNSort(); }));
    // Same keys, same count and equal operands are not enough: the node kinds must match too.
    EXPECT_FALSE(sort->IsEquivalent(topN.Get()));
}

} // namespace
