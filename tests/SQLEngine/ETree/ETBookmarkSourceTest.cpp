// Bookmark streams: intersection and union over sorted and unsorted inputs, the sorted source past
// its resident blocks, re-reading only on a changed input, and closing after a cancelled sort.

#include "ETListedBookmarkSource.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "../ThrownError.h"

#include "DSI/MemoryManager.h"
#include "SQLEngine/ETree/ETBookmarkSourceIntersection.h"
#include "SQLEngine/ETree/ETBookmarkSourceUnion.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/ETSortedBookmarkSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETListedBookmarkSource;
using ETTestSupport::ReadBookmarks;
using ETTestSupport::ThrownText;
using SQLEngineTestSupport::ThrownKey;
using Orvex::DSI::MemoryManager;
using Orvex::DSI::Test::StorageEnvironment;
using Orvex::Support::AutoPtr;

typedef std::vector<std::uint64_t> Bookmarks;

// The returned pointer owns the list, and the source it is handed to takes it over. A test that
// must still inspect or change the input afterwards builds the ETListedBookmarkSource itself and
// keeps a raw pointer beside the owning one. Passing false for isSorted is what makes a set
// operation put a sort in front of the list.
AutoPtr<ETBookmarkSource> Listed(Bookmarks bookmarks, bool isSorted = true)
{
    return AutoPtr<ETBookmarkSource>(new ETListedBookmarkSource(std::move(bookmarks), isSorted));
}

class ETBookmarkSourceTest : public ::testing::Test
{
protected:
    // The budget is 200 times that of ETSortedBookmarkSourceMemoryTest, since these tests sort a
    // handful of bookmarks and are not about swapping.
    ETBookmarkSourceTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 200000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    StorageEnvironment m_env;
    // The sources keep looking at this flag rather than at its value on construction: a test sets
    // it between building a source and opening it, and the change is seen. As a fixture member it
    // outlives the sources, which are locals of the test bodies.
    std::atomic<bool> m_cancel{false};
};

struct SetCase
{
    const char* m_name;
    Bookmarks m_left;
    // Must tell the truth about m_left, because a list declared sorted is merged as it stands.
    bool m_leftSorted;
    Bookmarks m_right;
    bool m_rightSorted;
    // A bookmark appears as often as in the input that has it less often: twice on the left and
    // once on the right gives one.
    Bookmarks m_intersection;
    // A bookmark appears as often as in the input that has it more often: twice on the left and
    // once on the right gives two, not three.
    Bookmarks m_union;
};

class ETBookmarkSetOperationTest : public ETBookmarkSourceTest, public ::testing::WithParamInterface<SetCase>
{
protected:
    // Each pass: the first one after Open, one after Reset, one after Close and Open again.
    void ExpectThreePasses(ETBookmarkSource& source, const Bookmarks& expected)
    {
        source.Open();
        EXPECT_EQ(expected, ReadBookmarks(source));
        // Moving again past the end has to stay at the end and not start over or read beyond an
        // input.
        EXPECT_FALSE(source.MoveNext());
        // Resets an exhausted source without closing it, so both inputs and the merge position
        // must go back to the front together.
        source.Reset();
        EXPECT_EQ(expected, ReadBookmarks(source));
        source.Close();
        // Opening again after Close must leave nothing of the previous pass behind, such as a
        // merge position at the end.
        source.Open();
        EXPECT_EQ(expected, ReadBookmarks(source));
        source.Close();
    }
};

TEST_P(ETBookmarkSetOperationTest, YieldsTheMergedBookmarksOnEveryPass)
{
    const SetCase& c = GetParam();
    // Each operation gets its own pair of lists, because it takes ownership of its inputs and a
    // list carries a read position.
    ETBookmarkSourceIntersection intersection(
        Listed(c.m_left, c.m_leftSorted), Listed(c.m_right, c.m_rightSorted), m_cancel);
    ExpectThreePasses(intersection, c.m_intersection);
    ETBookmarkSourceUnion unionSource(Listed(c.m_left, c.m_leftSorted), Listed(c.m_right, c.m_rightSorted), m_cancel);
    ExpectThreePasses(unionSource, c.m_union);
}

// Take the last case: the inputs sort to 2, 5, 5 and 5, 5, 5. The 2 has no partner, so it goes to
// the union alone. Two pairs of 5 then match and go to both results, and the third 5 on the right
// is left for the union. That gives 5, 5 for the intersection and 2, 5, 5, 5 for the union.
INSTANTIATE_TEST_SUITE_P(Sets, ETBookmarkSetOperationTest,
    ::testing::Values(
        SetCase{"Overlapping", {1, 3, 5}, true, {3, 4, 5}, true, {3, 5}, {1, 3, 4, 5}},
        SetCase{"DuplicateInOneInput", {2, 2}, true, {2}, true, {2}, {2, 2}},
        SetCase{"DuplicateInBothInputs", {2, 2}, true, {2, 2}, true, {2, 2}, {2, 2}},
        SetCase{"EmptyLeft", {}, true, {4, 7}, true, {}, {4, 7}},
        SetCase{"EmptyRight", {4, 7}, true, {}, true, {}, {4, 7}},
        SetCase{"Disjoint", {1, 2}, true, {3, 4}, true, {}, {1, 2, 3, 4}},
        // Past one byte, so that byte order and numeric order are told apart from a one-byte compare.
        SetCase{"UnsortedInputsAreSortedFirst", {5, 300, 1, 3}, false, {4, 5, 3, 300}, false, {3, 5, 300},
            {1, 3, 4, 5, 300}},
        SetCase{"OneUnsortedInput", {1, 3, 5}, true, {5, 4, 3}, false, {3, 5}, {1, 3, 4, 5}},
        SetCase{"UnsortedInputsWithDuplicates", {5, 2, 5}, false, {5, 5, 5}, false, {5, 5}, {2, 5, 5, 5}}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.m_name); });

TEST_F(ETBookmarkSourceTest, OnlyAnUnsortedInputIsPutBehindASortedSource)
{
    // The raw pointer is kept for the identity check below; the union owns the object.
    ETListedBookmarkSource* sorted = new ETListedBookmarkSource({1, 2}, true);
    ETBookmarkSourceUnion unionSource(AutoPtr<ETBookmarkSource>(sorted), Listed({2, 1}, false), m_cancel);
    // The very same object as child shows that no wrapper was put around an input that is already
    // sorted.
    EXPECT_EQ(sorted, unionSource.GetChild(0));
    EXPECT_EQ(ET_NT_SORTED_BOOKMARK_SOURCE, unionSource.GetChild(1)->GetNodeType());

    // A set operation is in comparator order itself: nested, it is used directly.
    ETBookmarkSourceIntersection* inner =
        new ETBookmarkSourceIntersection(Listed({1, 2, 3}), Listed({2, 3}), m_cancel);
    ETBookmarkSourceUnion outer(AutoPtr<ETBookmarkSource>(inner), Listed({9}), m_cancel);
    // A sort between the two operations would change no result, merely cost a second copy of the
    // bookmarks, so the pointer has to be compared to notice one.
    EXPECT_EQ(inner, outer.GetChild(0));
    outer.Open();
    // The inner intersection yields 2 and 3, which the outer union merges with 9.
    EXPECT_EQ((Bookmarks{2, 3, 9}), ReadBookmarks(outer));
}

TEST_F(ETBookmarkSourceTest, ResetSaysWhetherEitherInputChanged)
{
    ETListedBookmarkSource* left = new ETListedBookmarkSource({1});
    ETListedBookmarkSource* right = new ETListedBookmarkSource({1});
    ETBookmarkSourceUnion unionSource(AutoPtr<ETBookmarkSource>(left), AutoPtr<ETBookmarkSource>(right), m_cancel);
    unionSource.Open();
    // Both lists answer false to Reset by default, meaning that their bookmarks are the same as
    // before.
    EXPECT_FALSE(unionSource.Reset());
    // Each side reports a change alone, once right and once left, so that a union passing on the
    // answer of one input would fail.
    right->SetResetAnswer(true);
    EXPECT_TRUE(unionSource.Reset());
    right->SetResetAnswer(false);
    left->SetResetAnswer(true);
    EXPECT_TRUE(unionSource.Reset());
    unionSource.Close();
    // Closing the union has to close both inputs, as nobody else holds them to do it.
    EXPECT_FALSE(left->IsOpen());
    EXPECT_FALSE(right->IsOpen());
}

TEST_F(ETBookmarkSourceTest, NoBookmarkBeforeTheFirstMoveOrAfterTheLast)
{
    // The whole text is compared, so both positions without a bookmark, in both classes, must fail
    // through the same check.
    const std::string noBookmark =
        "InvalidOperation|GetBookmark|Include/SQLEngine/DSIExt/DSIExtBookmarkSource|72";
    ETBookmarkSourceIntersection intersection(Listed({1}), Listed({1}), m_cancel);
    ETSortedBookmarkSource sorted(Listed({1}, false), m_cancel);
    // One merging and one sorting source take the same steps, since each keeps its position in its
    // own way.
    for (ETBookmarkSource* source : std::vector<ETBookmarkSource*>{&intersection, &sorted})
    {
        source->Open();
        // Open may already have read the input, as the sorted source does, but the position is
        // still in front of the first bookmark.
        EXPECT_EQ(noBookmark, ThrownText([&] { source->GetBookmark(); }));
        EXPECT_TRUE(source->MoveNext());
        EXPECT_EQ(1u, ETTestSupport::BookmarkValue(source->GetBookmark()));
        EXPECT_FALSE(source->MoveNext());
        // The last bookmark must not stay readable once a move has found the end.
        EXPECT_EQ(noBookmark, ThrownText([&] { source->GetBookmark(); }));
        source->Close();
    }
}

TEST_F(ETBookmarkSourceTest, ConstructionRefusesMissingInputsAndMismatchedSizes)
{
    // The cases refer to this comparator by address, so it is declared before them and lives until
    // they have run.
    SQLEngineTestSupport::ByteOrderBookmarkComparator fourBytes(4);
    struct RefusalCase
    {
        const char* m_name;
        std::function<void()> m_build;
        std::string m_error;
    };
    // The constructors run inside the lambdas, where ThrownText can catch what they throw. A
    // missing left input and a sorted source without input give the same text, which names
    // ETBookmarkSource. A missing right input and a size mismatch name
    // ETBookmarkSourceSetOperation, each with its own number, so the two cannot be mixed up.
    const std::vector<RefusalCase> cases{
        {"null comparator", [] { ETListedBookmarkSource source({}, true, nullptr); },
            "InvalidOperation|DSIExtBookmarkSource|Include/SQLEngine/DSIExt/DSIExtBookmarkSource|126"},
        {"no left input", [&] { ETBookmarkSourceUnion u(AutoPtr<ETBookmarkSource>(), Listed({}), m_cancel); },
            "InvalidArgument|ETBookmarkSource|22"},
        {"no right input",
            [&] { ETBookmarkSourceIntersection i(Listed({}), AutoPtr<ETBookmarkSource>(), m_cancel); },
            "InvalidArgument|ETBookmarkSourceSetOperation|29"},
        {"bookmark sizes differ",
            [&] {
                // Both lists are empty, so the mismatch has to be found from the comparators and
                // not from a bookmark that was read.
                ETBookmarkSourceUnion u(Listed({}),
                    AutoPtr<ETBookmarkSource>(new ETListedBookmarkSource({}, true, &fourBytes)), m_cancel);
            },
            "InvalidArgument|ETBookmarkSourceSetOperation|37"},
        {"sorted source without input", [&] { ETSortedBookmarkSource s(AutoPtr<ETBookmarkSource>(), m_cancel); },
            "InvalidArgument|ETBookmarkSource|22"}};
    for (const RefusalCase& c : cases)
    {
        EXPECT_EQ(c.m_error, ThrownText(c.m_build)) << c.m_name;
    }
}

// Records which operation a node called.
class RecordingVisitor : public ETNodeVisitor
{
public:
    void VisitBookmarkSourceIntersection(ETBookmarkSourceIntersection*) override { m_seen = "Intersection"; }
    void VisitBookmarkSourceUnion(ETBookmarkSourceUnion*) override { m_seen = "Union"; }
    void VisitSortedBookmarkSource(ETSortedBookmarkSource*) override { m_seen = "Sorted"; }
    // Stays empty when a node calls none of the three methods, which then fails the comparison
    // with the expected name.
    std::string m_seen;
};

TEST_F(ETBookmarkSourceTest, NodesAnswerTheirKindLogLineVisitAndChildren)
{
    struct NodeCase
    {
        std::unique_ptr<ETBookmarkSource> m_node;
        ETNodeType m_type;
        std::string m_log;
        std::string m_visit;
        unsigned int m_children;
        std::string m_pastLastChild;
    };
    // Filled by push_back because an initializer list copies its elements and a unique_ptr cannot
    // be copied.
    std::vector<NodeCase> cases;
    cases.push_back({std::unique_ptr<ETBookmarkSource>(new ETBookmarkSourceIntersection(Listed({}), Listed({}), m_cancel)),
        ET_NT_BOOKMARK_SOURCE_INTERSECTION, "ETBookmarkSourceIntersection", "Intersection", 2,
        "InvalidArgument|ETBookmarkSourceSetOperation|92"});
    cases.push_back({std::unique_ptr<ETBookmarkSource>(new ETBookmarkSourceUnion(Listed({}), Listed({}), m_cancel)),
        ET_NT_BOOKMARK_SOURCE_UNION, "ETBookmarkSourceUnion", "Union", 2,
        "InvalidArgument|ETBookmarkSourceSetOperation|92"});
    cases.push_back({std::unique_ptr<ETBookmarkSource>(new ETSortedBookmarkSource(Listed({}), m_cancel)),
        ET_NT_SORTED_BOOKMARK_SOURCE, "ETSortedBookmarkSource", "Sorted", 1,
        "InvalidArgument|ETSortedBookmarkSource|104"});
    for (NodeCase& c : cases)
    {
        ETBookmarkSource& node = *c.m_node;
        EXPECT_EQ(c.m_type, node.GetNodeType());
        EXPECT_EQ(c.m_log, node.GetLogString().GetAsUTF8());
        // A new visitor for each node, so that the answer of the previous one cannot pass for this
        // one's.
        RecordingVisitor visitor;
        node.AcceptVisitor(&visitor);
        EXPECT_EQ(c.m_visit, visitor.m_seen);
        EXPECT_EQ(c.m_children, node.GetChildCount());
        for (unsigned int i = 0; i < c.m_children; ++i)
        {
            EXPECT_NE(nullptr, node.GetChild(i));
        }
        // The child count is the first index out of range: 2 for the set operations, 1 for the
        // sorted source.
        EXPECT_EQ(c.m_pastLastChild, ThrownText([&] { node.GetChild(c.m_children); }));
        // These answers are what lets a set operation use any of the three nodes as an input
        // without sorting it again.
        EXPECT_TRUE(node.IsSorted());
        EXPECT_TRUE(node.IsInBookmarkComparatorOrder());
        EXPECT_FALSE(node.MustRespectOrder());
    }
}

TEST_F(ETBookmarkSourceTest, TreeLogShowsTheSourcesAndTheSortPutInFront)
{
    // The unsorted list is the right input of the inner intersection, so its sort shows up there,
    // one level above the list, while the three sorted lists stand directly under their
    // operations. Each level is indented by four spaces and the last line has no line break.
    ETBookmarkSourceUnion unionSource(
        AutoPtr<ETBookmarkSource>(new ETBookmarkSourceIntersection(Listed({1}), Listed({1}, false), m_cancel)),
        Listed({2}), m_cancel);
    EXPECT_EQ("ETBookmarkSourceUnion\n"
              "    ETBookmarkSourceIntersection\n"
              "        ETListedBookmarkSource\n"
              "        ETSortedBookmarkSource\n"
              "            ETListedBookmarkSource\n"
              "    ETListedBookmarkSource",
        ETTreeLog::DumpToString(&unionSource).GetAsUTF8());
}

TEST_F(ETBookmarkSourceTest, SortedSourceReadsAgainOnlyWhenItsInputChanged)
{
    ETListedBookmarkSource* input = new ETListedBookmarkSource({30, 10, 20}, false);
    ETSortedBookmarkSource sorted(AutoPtr<ETBookmarkSource>(input), m_cancel);
    sorted.Open();
    EXPECT_EQ((Bookmarks{10, 20, 30}), ReadBookmarks(sorted));
    // The baseline after one complete pass; a later increase means that the input was read again.
    const int reads = input->Calls("MoveNext");

    // Unchanged: the sorted bookmarks of the last pass come out again, the input is not read.
    input->SetBookmarks({99});
    // The list now holds 99 but still answers that nothing changed. The sorted source must believe
    // the answer, so a 99 in the next pass would betray a second read.
    EXPECT_FALSE(sorted.Reset());
    EXPECT_EQ(reads, input->Calls("MoveNext"));
    EXPECT_EQ((Bookmarks{10, 20, 30}), ReadBookmarks(sorted));

    // Half read, then reset with a changed input.
    input->SetBookmarks({7, 5, 6});
    input->SetResetAnswer(true);
    // The first reset with the changed answer already reads 7, 5, 6; the move after it then leaves
    // the new pass half read.
    sorted.Reset();
    EXPECT_TRUE(sorted.MoveNext());
    // The input still reports a change, so the half-read pass is thrown away and the input sorted
    // again. The 5 already served must come out once more, and once per pass.
    EXPECT_TRUE(sorted.Reset());
    EXPECT_EQ((Bookmarks{5, 6, 7}), ReadBookmarks(sorted));

    sorted.Close();
    EXPECT_FALSE(input->IsOpen());
    // Closing drops the sorted bookmarks: a move must not serve what is left of the last pass.
    EXPECT_FALSE(sorted.MoveNext());
    input->SetBookmarks({2, 1});
    // Open reads the input whatever its reset answer is, as the new list 2, 1 shows.
    sorted.Open();
    EXPECT_EQ((Bookmarks{1, 2}), ReadBookmarks(sorted));
}

class ETSortedBookmarkSourceMemoryTest : public ::testing::Test
{
protected:
    // About 1 MB of memory: far fewer row blocks than the bookmarks need can be resident.
    ETSortedBookmarkSourceMemoryTest() : m_env(MemoryManager::STRATEGY_BOUNDED_RESIDENCY, 1000000, 100)
    {
        ETTestSupport::EnsureTypeFactories();
    }

    StorageEnvironment m_env;
    std::atomic<bool> m_cancel{false};
};

TEST_F(ETSortedBookmarkSourceMemoryTest, SortsPastItsResidentBlocks)
{
    // Random bookmarks with repeats, spread over all eight bytes.
    std::mt19937_64 random(4848);
    Bookmarks bookmarks;
    for (int i = 0; i < 150000; ++i)
    {
        // Drawn for every element, so that the sequence does not depend on which elements are
        // reduced. Every seventh one, starting with the first, is cut to a value below 100: 21429
        // bookmarks share 100 values, which gives long runs of equal keys across block borders.
        const std::uint64_t draw = random();
        bookmarks.push_back((0 == i % 7) ? (draw % 100) : draw);
    }
    Bookmarks expected = bookmarks;
    std::sort(expected.begin(), expected.end());

    ETSortedBookmarkSource sorted(Listed(bookmarks, false), m_cancel);
    sorted.Open();
    // The bookmarks alone take 150000 * 8 = 1200000 bytes, more than the whole budget. Without
    // this check the test could pass on a sort that stayed in memory. It also pins the sort to
    // Open, as nothing has been read yet.
    EXPECT_FALSE(m_env.SwapFiles().empty());
    EXPECT_TRUE(expected == ReadBookmarks(sorted));
    sorted.Reset();
    // The first pass has shown the order; here the count tells whether a rewind over swapped
    // blocks loses or repeats rows.
    EXPECT_EQ(expected.size(), ReadBookmarks(sorted).size());
    sorted.Close();
}

TEST_F(ETSortedBookmarkSourceMemoryTest, AStoreLeftBySwappedSortIsFilledAgainOnTheNextPass)
{
    std::mt19937_64 random(4849);
    // Takes the generator by reference, so the second call goes on in the sequence and yields
    // other bookmarks than the first.
    const auto draw = [&random](std::size_t count) {
        Bookmarks bookmarks;
        for (std::size_t i = 0; i < count; ++i)
        {
            bookmarks.push_back(random());
        }
        return bookmarks;
    };
    // Takes the bookmarks by value and sorts that copy; the original stays unsorted for the input.
    const auto sorted = [](Bookmarks bookmarks) {
        std::sort(bookmarks.begin(), bookmarks.end());
        return bookmarks;
    };
    // 120000 * 8 = 960000 bytes, nearly the whole budget before anything is added for the rows.
    const Bookmarks first = draw(120000);
    ETListedBookmarkSource* input = new ETListedBookmarkSource(first, false);
    ETSortedBookmarkSource source(AutoPtr<ETBookmarkSource>(input), m_cancel);
    source.Open();
    EXPECT_TRUE(sorted(first) == ReadBookmarks(source));

    // A changed input after a pass whose sort went through swap files.
    const Bookmarks second = draw(90000);
    input->SetBookmarks(second);
    input->SetResetAnswer(true);
    EXPECT_TRUE(source.Reset());
    // The second list is shorter than the first, so rows left over from the 120000 of the first
    // pass would show up as extra bookmarks.
    EXPECT_TRUE(sorted(second) == ReadBookmarks(source));

    source.Close();
    input->SetBookmarks({3, 1, 2});
    source.Open();
    // From swapped tens of thousands down to three: the store must work again at a size that needs
    // no swapping.
    EXPECT_EQ((Bookmarks{1, 2, 3}), ReadBookmarks(source));
    source.Close();
}

TEST_F(ETBookmarkSourceTest, ClosingAndResettingAfterACancelledSortIsSafe)
{
    ETListedBookmarkSource* input = new ETListedBookmarkSource({3, 1, 2}, false);
    ETSortedBookmarkSource sorted(AutoPtr<ETBookmarkSource>(input), m_cancel);
    // Set before Open, because Open is where the sort runs and looks at the flag.
    m_cancel = true;
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { sorted.Open(); }));
    // Nothing unsorted is served after the failure.
    EXPECT_FALSE(sorted.MoveNext());
    // The owner closes a source even when its Open failed. This must not throw, and it must still
    // reach the input, as the next check shows.
    sorted.Close();
    EXPECT_FALSE(input->IsOpen());

    // A reset after a failed pass reads afresh, and says so.
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { sorted.Open(); }));
    m_cancel = false;
    // The input answers that it did not change, yet the result is true: there is no finished sort
    // whose bookmarks could be served again. This time the source was not closed between the
    // failure and the reset.
    EXPECT_TRUE(sorted.Reset());
    EXPECT_EQ((Bookmarks{1, 2, 3}), ReadBookmarks(sorted));
    sorted.Close();
    sorted.Open();
    EXPECT_EQ((Bookmarks{1, 2, 3}), ReadBookmarks(sorted));

    // Inside a set operation the cancel reaches the sort it put in front of its input.
    ETBookmarkSourceUnion unionSource(Listed({4}), Listed({9, 8}, false), m_cancel);
    m_cancel = true;
    EXPECT_EQ("OperationCanceled", ThrownKey([&] { unionSource.Open(); }));
    // The union failed while opening, so its inputs may be in different states; Close has to cope
    // with that and leave it ready for the Open below.
    unionSource.Close();
    m_cancel = false;
    unionSource.Open();
    EXPECT_EQ((Bookmarks{4, 8, 9}), ReadBookmarks(unionSource));
}

} // namespace
