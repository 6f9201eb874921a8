/*
 * Tests the two RAND functions and the random source behind them, from single nodes on a scripted
 * source up to eight threads on the driver's own generator. Rand1 opens a RAND(seed) node and
 * fetches through DoubleResult, while RAND() nodes are opened by the tests themselves, since there
 * it is Open that draws. A ScriptedRandomSource replaces the shared source for the scope of its
 * test; the ETRandomGeneratorTest cases keep the driver's generator and compare it with the C
 * library's.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRand0Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRand1Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using Orvex::SQLEngine::ETRand0Fn;
using Orvex::SQLEngine::ETRand1Fn;
using Orvex::SQLEngine::ETRandomSource;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::Int;
using ScalarFnTestSupport::Null;
using ScalarFnTestSupport::ScalarFnArgs;

namespace {

constexpr auto UTF8 = Orvex::Support::ENC_UTF_8;

// What the C library's generator gives as the n-th draw (from 1) after seeding, as RAND scales it.
double LibraryDraw(unsigned int seed, int n)
{
    // Reseeding discards whatever sequence the caller had running in the C library, so a test that
    // follows std::rand() itself must not call this in between.
    std::srand(seed);
    int value = 0;
    for (int k = 0; k < n; ++k)
    {
        value = std::rand();
    }
    return static_cast<double>(value) / 2147483647.0;
}

// A double result holder; NULL shows as nullptr-free "NULL" through IsNull.
class DoubleResult
{
public:
    DoubleResult() : m_type(ScalarFnTestSupport::MakeType(SQL_DOUBLE, UTF8)), m_request(m_type.get(), true) {}

    Orvex::SQLEngine::ETDataRequest& Get()
    {
        // Clears a NULL left by an earlier fetch, so that IsNull() reports on the coming fetch
        // alone.
        m_request.GetSqlData()->SetNull(false);
        return m_request;
    }
    bool IsNull() const { return m_request.GetSqlData()->IsNull(); }
    double Value() const { return *static_cast<const double*>(m_request.GetSqlData()->GetBuffer()); }

private:
    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_type;
    Orvex::SQLEngine::ETDataRequest m_request;
};

// RAND(seed) over one scripted seed, opened.
class Rand1
{
public:
    explicit Rand1(const Arg& seed) : m_args({seed}, UTF8), m_node(m_args.Types(), m_args.List()) { m_node.Open(); }

    // Hands out the same holder each time. The next call overwrites it, so copy Value() out before
    // comparing two evaluations.
    DoubleResult& Evaluate()
    {
        EXPECT_FALSE(m_node.RetrieveData(m_result.Get()));
        return m_result;
    }

private:
    ScalarFnArgs m_args;
    ETRand1Fn m_node;
    DoubleResult m_result;
};

// A replacement source that hands out 0.125, 0.25, 0.375, ... and records what it was asked.
class ScriptedRandomSource : public ETRandomSource
{
public:
    // SetInstance gives back the source it replaces, and the destructor reinstates that one.
    // Declare this ahead of the nodes in a test, so that it is destroyed after them.
    ScriptedRandomSource() : m_previous(ETRandomSource::SetInstance(this)) {}
    ~ScriptedRandomSource() override { ETRandomSource::SetInstance(m_previous); }

    double Draw() override
    {
        m_calls.push_back("draw");
        return Next();
    }
    double SeedAndDraw(std::uint32_t seed) override
    {
        m_calls.push_back("seed " + std::to_string(seed));
        return Next();
    }

    std::vector<std::string> m_calls;

private:
    // Multiples of 0.125 are exact in binary, so the tests can compare with EXPECT_EQ. Both kinds
    // of draw share the counter: the third call gives 0.375, seeded or not.
    double Next() { return 0.125 * static_cast<double>(++m_draws); }

    ETRandomSource* m_previous;
    int m_draws = 0;
};

TEST(ETRand0FnTest, OneValuePerOpenForEveryRow)
{
    ScriptedRandomSource source;
    ETRand0Fn node;
    DoubleResult result;
    EXPECT_FALSE(node.RetrieveData(result.Get()));
    EXPECT_EQ(0.0, result.Value()) << "before the first Open";

    for (double expected : {0.125, 0.25})
    {
        node.Open();
        for (int row = 0; row < 3; ++row)
        {
            EXPECT_FALSE(node.RetrieveData(result.Get()));
            EXPECT_FALSE(result.IsNull());
            EXPECT_EQ(expected, result.Value()) << row;
        }
        node.Reset();
        node.Close();
        EXPECT_FALSE(node.RetrieveData(result.Get()));
        EXPECT_EQ(expected, result.Value()) << "Close and Reset keep the value";
    }
    // Nine fetches and two Opens leave two draws on record, so no fetch reached the source, not
    // even the one before the first Open.
    EXPECT_EQ((std::vector<std::string>{"draw", "draw"}), source.m_calls);
    EXPECT_EQ("ETRand0Fn", node.GetLogString().GetAsUTF8());
}

// The seed's 32 bits are taken as unsigned; a NULL seed gives NULL and asks nothing of the source.
TEST(ETRand1FnTest, SeedsWithTheUnsignedBitsAndLeavesTheSourceOnNull)
{
    ScriptedRandomSource source;
    Rand1 five(Int("5"));
    Rand1 minusOne(Int("-1"));
    Rand1 lowest(Int("-2147483648"));
    Rand1 null(Null(SQL_INTEGER));

    EXPECT_EQ(0.125, five.Evaluate().Value());
    EXPECT_TRUE(null.Evaluate().IsNull());
    EXPECT_EQ(0.25, minusOne.Evaluate().Value());
    EXPECT_EQ(0.375, lowest.Evaluate().Value());
    // The NULL seed used up no value, so -1 got the second one, 0.25. Evaluating five again seeds
    // again and gets the fourth, 0.5: RAND(seed) draws per fetch, not per Open.
    EXPECT_EQ(0.5, five.Evaluate().Value());
    EXPECT_EQ((std::vector<std::string>{"seed 5", "seed 4294967295", "seed 2147483648", "seed 5"}), source.m_calls);
}

// The driver's own generator gives, for a seed, the sequence the C library gives.
TEST(ETRandomGeneratorTest, DrawsTheLibrarySequenceOfTheSeed)
{
    Rand1 five(Int("5"));
    Rand1 six(Int("6"));
    Rand1 minusOne(Int("-1"));
    Rand1 null(Null(SQL_INTEGER));
    ETRand0Fn next;

    const double first = five.Evaluate().Value();
    EXPECT_EQ(LibraryDraw(5, 1), first);
    EXPECT_GE(first, 0.0);
    EXPECT_LE(first, 1.0);
    EXPECT_EQ(first, five.Evaluate().Value()) << "equal seeds, equal values";
    EXPECT_NE(first, six.Evaluate().Value());
    EXPECT_EQ(LibraryDraw(4294967295u, 1), minusOne.Evaluate().Value());

    // RAND() right after RAND(5) is the second draw of 5's sequence; a NULL seed in between changes
    // nothing.
    five.Evaluate();
    EXPECT_TRUE(null.Evaluate().IsNull());
    next.Open();
    DoubleResult result;
    next.RetrieveData(result.Get());
    EXPECT_EQ(LibraryDraw(5, 2), result.Value());
    next.Open();
    next.RetrieveData(result.Get());
    EXPECT_EQ(LibraryDraw(5, 3), result.Value());
}

TEST(ETRandomGeneratorTest, LeavesTheApplicationsSequenceAlone)
{
    std::srand(77);
    const int first = std::rand();
    const int second = std::rand();
    const int third = std::rand();

    // Replays seed 77 with driver calls in between. If the driver seeded through std::srand, the
    // application's sequence would switch to that of seed 5 and the second comparison would fail.
    std::srand(77);
    EXPECT_EQ(first, std::rand());
    Rand1 five(Int("5"));
    five.Evaluate();
    ETRand0Fn next;
    next.Open();
    EXPECT_EQ(second, std::rand());
    five.Evaluate();
    EXPECT_EQ(third, std::rand());
}

// RAND(5) gives its one value on every thread while other threads seed with 6, draw, and reseed the
// application's generator.
TEST(ETRandomGeneratorTest, SeededValueHoldsUnderConcurrentUse)
{
    // Computed before the threads start, because they reseed the generator that LibraryDraw relies
    // on.
    const double expected = LibraryDraw(5, 1);
    constexpr int ROUNDS = 2000;
    std::atomic<int> wrong(0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&wrong, expected] {
            Rand1 five(Int("5"));
            for (int k = 0; k < ROUNDS; ++k)
            {
                // Seeding and drawing must act as one step: if a thread seeding with 6 got in
                // between, a value from the wrong sequence would show up here.
                if (expected != five.Evaluate().Value())
                {
                    ++wrong;
                }
            }
        });
        threads.emplace_back([t] {
            Rand1 six(Int("6"));
            ETRand0Fn next;
            for (int k = 0; k < ROUNDS; ++k)
            {
                six.Evaluate();
                next.Open();
                std::srand(static_cast<unsigned int>(t * ROUNDS + k));
            }
        });
    }
    for (std::thread& thread : threads)
    {
        // Joining comes before wrong is read and goes out of scope, since four of the threads hold
        // a reference to it.
        thread.join();
    }
    EXPECT_EQ(0, wrong.load());
}

} // namespace
