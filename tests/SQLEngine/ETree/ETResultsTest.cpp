/*
 * Checks ETResults, which joins several result lists into one sequence. Lists are added as entries
 * that it owns; Reset goes to the first result, Next moves within an entry and then on to the next
 * one that has results, and GetResultsCount gives the sum over the entries. Row counts serve as
 * labels, so a walk shows which results were visited and in what order. The tests also cover empty
 * entries, lists that grow after being added, the largest total allowed, and the metadata-only
 * result set made by ETResultFactory.
 */
#include "SQLEngine/ETree/ETResults.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/DSIResults.h"
#include "DSI/DSISimpleRowCountResult.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "SQLEngine/ETree/ETRowCountResult.h"
#include "Support/ErrorException.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKeyAndFirstParameter;
using Orvex::DSI::DSIResults;
using Orvex::DSI::DSISimpleRowCountResult;
using Orvex::DSI::IResult;
using Orvex::DSI::IResults;
using Orvex::SQLEngine::ETResultFactory;
using Orvex::SQLEngine::ETResults;
using Orvex::Support::AutoPtr;

namespace {

// A list of row counts, so a walk can tell which result it stands on.
AutoPtr<IResults> Counts(const std::vector<std::uintptr_t>& counts)
{
    // Built as the concrete type because AddResult is called on it, then detached into a pointer
    // of the interface type that AddResults takes.
    AutoPtr<DSIResults> results(new DSIResults());
    for (std::uintptr_t count : counts)
    {
        results->AddResult(new DSISimpleRowCountResult(count));
    }
    return AutoPtr<IResults>(results.Detach());
}

std::uintptr_t CurrentCount(IResults& results)
{
    IResult* current = results.GetCurrentResult();
    // 999 marks the absence of a current result. The lists walked in these tests must not use it
    // as a real count.
    return (nullptr == current) ? 999 : current->GetRowCount();
}

TEST(ETResultsTest, WalksEveryEntryInOrderAndResetsTheNextEntry)
{
    ETResults results;
    AutoPtr<IResults> second = Counts({20, 21});
    // Taken before the move, since second is empty afterwards. The list itself lives on inside
    // results.
    IResults* secondList = second.Get();
    results.AddResults(Counts({10}));
    results.AddResults(std::move(second));
    EXPECT_EQ(3, results.GetResultsCount());

    // Leave the second list off its start: moving onto it must reset it.
    secondList->Next();
    results.Reset();
    // Reset already stands on the first result, so it is recorded before the first Next; a plain
    // loop over Next would lose the 10.
    std::vector<std::uintptr_t> walked{CurrentCount(results)};
    while (results.Next())
    {
        walked.push_back(CurrentCount(results));
    }
    EXPECT_EQ((std::vector<std::uintptr_t>{10, 20, 21}), walked);
    EXPECT_EQ(nullptr, results.GetCurrentResult());
    // Calling Next again past the end stays false, and only Reset makes the sequence usable again.
    EXPECT_FALSE(results.Next());

    results.Reset();
    EXPECT_EQ(10u, CurrentCount(results));
}

TEST(ETResultsTest, EmptyListsAndClear)
{
    ETResults results;
    EXPECT_EQ(0, results.GetResultsCount());
    EXPECT_EQ(nullptr, results.GetCurrentResult());
    EXPECT_FALSE(results.Next());
    // Must do no harm on a sequence without entries.
    results.Reset();

    // An entry that reports no results yet is counted again on every call.
    AutoPtr<DSIResults> growing(new DSIResults());
    DSIResults* list = growing.Get();
    results.AddResults(AutoPtr<IResults>(growing.Detach()));
    // The total of 0 must not be kept as final, otherwise the result added next would never be
    // counted.
    EXPECT_EQ(0, results.GetResultsCount());
    list->AddResult(new DSISimpleRowCountResult(5));
    EXPECT_EQ(1, results.GetResultsCount());
    // The new result becomes current without a Reset or Next in between.
    EXPECT_EQ(5u, CurrentCount(results));

    // The entries belong to results, so the plain pointer list is not used after this.
    results.Clear();
    EXPECT_EQ(0, results.GetResultsCount());
    EXPECT_EQ(nullptr, results.GetCurrentResult());

    EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([&] { results.AddResults(AutoPtr<IResults>()); }).substr(0, 15));
}

TEST(ETResultsTest, MetadataOnlyResultSetDescribesColumnsWithoutRows)
{
    EXPECT_EQ("InvalidArgument", ThrownKeyAndFirstParameter([] { ETResultFactory::CreateMetadataOnlyResultSet(AutoPtr<Orvex::DSI::IColumns>()); }).substr(0, 15));

    AutoPtr<Orvex::DSI::DSIResultSetColumns> made(new Orvex::DSI::DSIResultSetColumns());
    Orvex::DSI::IColumns* columns = made.Get();
    AutoPtr<IResult> result = ETResultFactory::CreateMetadataOnlyResultSet(AutoPtr<Orvex::DSI::IColumns>(made.Detach()));
    EXPECT_EQ(columns, result->GetSelectColumns());
    EXPECT_EQ(Orvex::DSI::RESULT_RESULT_SET, result->GetResultType());
    EXPECT_FALSE(result->HasRowCount());
    // HasRowCount is false, and the count then reads as the largest value of its type, not as 0,
    // which would look like a known empty result.
    EXPECT_EQ(std::numeric_limits<std::uintptr_t>::max(), result->GetRowCount());
    result->SetCursorType(Orvex::DSI::CURSOR_FORWARD_ONLY);
    result->SetDataNeeded(0, false);
    // The request to mark column 0 as not needed has no effect here: the answer remains true.
    EXPECT_TRUE(result->GetDataNeeded(0));
    for (Orvex::DSI::DSIDirection direction : {Orvex::DSI::DIR_NEXT, Orvex::DSI::DIR_FIRST, Orvex::DSI::DIR_NEXT})
    {
        // Each direction answers false, and DIR_FIRST does not throw. Trying DIR_NEXT again shows
        // that the earlier moves changed nothing.
        EXPECT_FALSE(result->Move(direction, 0));
    }
    // There is never a current row, so reading a value is an error whatever arguments are passed.
    EXPECT_EQ("InvalidOperation RetrieveData", ThrownKeyAndFirstParameter([&] { result->RetrieveData(0, nullptr, 0, -1); }));
    result->CloseCursor();
}

} // namespace

namespace {

TEST(ETResultsTest, EntriesWithoutResultsArePassedOver)
{
    // A procedure that returned nothing gives an empty entry between two others.
    ETResults results;
    results.AddResults(Counts({}));
    results.AddResults(Counts({10}));
    results.AddResults(Counts({}));
    results.AddResults(Counts({}));
    results.AddResults(Counts({30, 31}));
    results.AddResults(Counts({}));
    // Only real results count: 1 from the second entry and 2 from the fifth, while the four empty
    // ones add nothing.
    EXPECT_EQ(3, results.GetResultsCount());

    // Reset has to skip the leading empty entry to stand on 10. Next then passes two empty entries
    // to reach 30, and after 31 it passes the trailing one and returns false.
    results.Reset();
    std::vector<std::uintptr_t> walked{CurrentCount(results)};
    while (results.Next())
    {
        // A true answer always stands on a result.
        ASSERT_NE(nullptr, results.GetCurrentResult());
        walked.push_back(CurrentCount(results));
    }
    EXPECT_EQ((std::vector<std::uintptr_t>{10, 30, 31}), walked);
    EXPECT_EQ(nullptr, results.GetCurrentResult());

    ETResults onlyEmpty;
    onlyEmpty.AddResults(Counts({}));
    onlyEmpty.AddResults(Counts({}));
    onlyEmpty.Reset();
    // With nothing but empty entries, Reset finds no place to stand, and it must stop at the end.
    EXPECT_EQ(nullptr, onlyEmpty.GetCurrentResult());
    EXPECT_FALSE(onlyEmpty.Next());
}

// Entries of many results, built cheaply as per-set row counts.
AutoPtr<IResults> ManyCounts(std::size_t count)
{
    // One object holds all the counts, and with false it presents each as a result of its own.
    // That avoids creating tens of thousands of result objects.
    AutoPtr<Orvex::SQLEngine::ETRowCountResult> result(new Orvex::SQLEngine::ETRowCountResult(count, false));
    for (std::size_t i = 0; i < count; ++i)
    {
        result->AddRowCount(i);
    }
    return AutoPtr<IResults>(result.Detach());
}

TEST(ETResultsTest, RefusesATotalPastWhatACountCanHold)
{
    ETResults results;
    results.AddResults(ManyCounts(40000));
    results.AddResults(ManyCounts(25535));
    // 40000 + 25535 = 65535, the largest unsigned 16-bit value, so the limit itself is still
    // accepted.
    EXPECT_EQ(65535, results.GetResultsCount());
    EXPECT_EQ("TooManyResults 65535", ThrownKeyAndFirstParameter([&] { results.AddResults(Counts({1})); }));
    // The refused entry must leave no trace in the total.
    EXPECT_EQ(65535, results.GetResultsCount());

    // Entries that grow after they were added are summed again while the cache is empty.
    ETResults growing;
    AutoPtr<DSIResults> first(new DSIResults());
    AutoPtr<DSIResults> second(new DSIResults());
    // The plain pointers are collected before Detach empties the two owners, so the lists can
    // still be filled once they belong to growing.
    DSIResults* lists[] = {first.Get(), second.Get()};
    growing.AddResults(AutoPtr<IResults>(first.Detach()));
    growing.AddResults(AutoPtr<IResults>(second.Detach()));
    EXPECT_EQ(0, growing.GetResultsCount());
    for (DSIResults* list : lists)
    {
        for (int i = 0; i < 40000; ++i)
        {
            list->AddResult(new DSISimpleRowCountResult(1));
        }
    }
    // Each list of 40000 would fit alone, but together they make 80000. Both were empty when
    // added, so the check in AddResults could not catch this, and the summing has to refuse
    // instead of wrapping round.
    EXPECT_EQ("TooManyResults 65535", ThrownKeyAndFirstParameter([&] { growing.GetResultsCount(); }));
}

} // namespace
