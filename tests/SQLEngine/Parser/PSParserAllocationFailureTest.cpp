// Runs a parse with each of its allocations failing in turn: every failure
// must end in an error, without a crash or a leak (the sanitized build checks
// the leaks).

#include "ParserTestConnection.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeDecorator.h"
#include "SQLEngine/Parser/PSParseTreeFactory.h"
#include "SQLEngine/Parser/PSParser.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/Parser/PSTransactSqlGenerator.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

namespace {

// The number of allocations left before one fails; negative: none fails.
thread_local long t_allocationsBeforeFailure = -1;

// Counts down to the allocation that has to fail: with 2 set, two allocations succeed and the
// third throws. Reaching 0 puts the counter back to -1 before throwing, so that building and
// handling the error can allocate again. The tests also read that -1 as the sign that the failure
// took place.
void* Allocate(std::size_t size)
{
    if (0 == t_allocationsBeforeFailure)
    {
        t_allocationsBeforeFailure = -1;
        throw std::bad_alloc();
    }
    if (t_allocationsBeforeFailure > 0)
    {
        --t_allocationsBeforeFailure;
    }
    // malloc may return null for a size of 0, but operator new must return a valid pointer, so at
    // least one byte is requested.
    void* block = std::malloc(0 == size ? 1 : size);
    if (nullptr == block)
    {
        throw std::bad_alloc();
    }
    return block;
}

} // namespace

// This replaces the allocation function for the whole test program, not just for this file. Other
// tests are unaffected because the counter starts at -1, and because it is thread local, arming it
// touches no other thread. The standard array forms call these functions and are counted as well.
void* operator new(std::size_t size)
{
    return Allocate(size);
}

// Code that asks for a null pointer instead of an exception gets its failures injected too. The
// exception has to be caught here, since leaving a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return Allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

// Memory from the functions above comes from malloc, so the replaced delete forms must give it
// back with free.
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

// Called when a constructor throws after a nothrow new has already obtained the memory.
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

TEST(PSParserAllocationFailureTest, EveryFailedAllocationEndsInAnError)
{
    Orvex::SQLEngine::Test::ParserTestContext context;
    const char* const statements[] = {
        "SELECT ?, name, 12, (a), ? FROM t WHERE x IN (1, 2) LIMIT ?",
        "SELECT a FROM t LIMIT 2 UNION SELECT b FROM {oj u LEFT JOIN v ON 1 = 1} ORDER BY a",
        "SELECT CASE WHEN a > 1 THEN {fn CONVERT(b, SQL_INTEGER)} END, COALESCE(a, b), INTERVAL '1' DAY FROM t",
        "{? = call c.s.p(, 1, )}",
        "CREATE TABLE t (a INTERVAL DAY(3) TO SECOND(2) NOT NULL, b VARCHAR(10), PRIMARY KEY (a))",
        "GRANT SELECT, UPDATE (a) ON t TO u, PUBLIC",
    };
    for (const char* statement : statements)
    {
        // The text is built before the counter is armed, so its own allocations do not shift the
        // count.
        const Orvex::Support::orvex_wstring sql(statement);
        int failures = 0;
        // Each round lets one more allocation succeed than the round before, until a parse gets
        // through without reaching the failing one.
        for (long n = 0;; ++n)
        {
            bool failed = false;
            t_allocationsBeforeFailure = n;
            try
            {
                std::unique_ptr<Orvex::SQLEngine::PSRootParseNode> root(
                    Orvex::SQLEngine::PSParser::Parse(&context.m_connection, sql, false));
                // A null result without an exception counts as a failure as well.
                failed = nullptr == root;
            }
            catch (const Orvex::Support::ErrorException&)
            {
                failed = true;
            }
            catch (const std::bad_alloc&)
            {
                failed = true;
            }
            // The countdown stops at 0 by itself, so -1 here means that the failure was thrown.
            // For a parse with 40 allocations, n = 39 fails the last one and gives -1, while n =
            // 40 ends with 0 and finishes the loop.
            const bool injected = -1 == t_allocationsBeforeFailure;
            // Disarmed before anything else runs, because the test macros below may allocate too.
            t_allocationsBeforeFailure = -1;
            if (!injected)
            {
                // The parse made fewer than n allocations and succeeded.
                EXPECT_FALSE(failed) << statement;
                break;
            }
            failures += failed ? 1 : 0;
            // Ends the test if the parse never gets through; otherwise the loop would have no end.
            ASSERT_LT(n, 100000) << statement;
        }
        // More than ten failures show that the injection really reached the parser. If the
        // replaced operator new were not in use, the loop would end in its first round with none.
        EXPECT_GT(failures, 10) << statement;
    }
}

// A decoration with each of its allocations failing in turn: the tree stays
// whole (it is written out afterwards), the filter stays the caller's, and
// nothing is freed twice or leaked (the sanitized build checks).
TEST(PSParserAllocationFailureTest, FailedDecorationLeavesAWholeTree)
{
    using Orvex::SQLEngine::PSParseTreeFactory;
    Orvex::SQLEngine::Test::ParserTestContext context;
    const char* const statements[] = {
        "SELECT a FROM t, c.s.u AS x",
        "SELECT a FROM t WHERE b = 1 AND c IN (SELECT d FROM v)",
    };
    for (const char* statement : statements)
    {
        const Orvex::Support::orvex_wstring sql(statement);
        int failures = 0;
        for (long n = 0;; ++n)
        {
            // The tree is parsed anew in every round because the decoration changes it. Both the
            // tree and the filter are built while the counter is off, so the count covers the
            // decoration alone.
            std::unique_ptr<Orvex::SQLEngine::PSRootParseNode> root(
                Orvex::SQLEngine::PSParser::Parse(&context.m_connection, sql, false));
            Orvex::SQLEngine::PSNonTerminalParseNode* filter = PSParseTreeFactory::BuildCompoundFilter(
                PSParseTreeFactory::BuildIsNullFilter(false, "k", "", "", ""),
                PSParseTreeFactory::BuildBinaryComparisonFilter(
                    Orvex::SQLEngine::SE_COMP_LESS_THAN, "5", Orvex::SQLEngine::PS_LITERAL_USINT, "k", "", "", ""),
                Orvex::SQLEngine::PS_NT_AND);
            Orvex::SQLEngine::PSParseTreeDecorator decorator(root.get());
            bool failed = false;
            t_allocationsBeforeFailure = n;
            try
            {
                decorator.InsertFilterOnAllTables(filter);
            }
            catch (const Orvex::Support::ErrorException&)
            {
                failed = true;
            }
            catch (const std::bad_alloc&)
            {
                failed = true;
            }
            const bool injected = -1 == t_allocationsBeforeFailure;
            t_allocationsBeforeFailure = -1;
            if (failed)
            {
                // After a failure the filter still belongs to the test. After a success it does
                // not, and destroying it then would free it twice.
                PSParseTreeFactory::DestroyTree(filter);
            }
            // The generator is created after the counter is disarmed. Writing the text walks the
            // tree, so a node left dangling by the failed decoration would be touched here, where
            // the sanitized build can report it.
            Orvex::SQLEngine::PSSql92Generator generator(false, false);
            generator.SetRootNode(root.get());
            EXPECT_FALSE(generator.GenerateSqlStatement().IsEmpty()) << statement;
            if (!injected)
            {
                EXPECT_FALSE(failed) << statement;
                break;
            }
            failures += failed ? 1 : 0;
            ASSERT_LT(n, 100000) << statement;
        }
        EXPECT_GT(failures, 10) << statement;
    }
}

namespace {

// Writes the tree's text with each allocation of the writing failing in turn
// (the generator's own construction included): every failure ends in an
// exception, nothing leaks (the sanitized build checks), and the tree is left
// as it was, so that the text written afterwards is the whole text. Like the
// parse above, this counts the allocations of operator new; the strings'
// buffers come from ICU's allocator and are not counted.
template <typename MakeGenerator>
void ExpectGenerationFailuresAreClean(const char* statement, MakeGenerator makeGenerator)
{
    Orvex::SQLEngine::Test::ParserTestContext context;
    // One tree serves all the rounds, unlike in the decoration test: generating must not change
    // it, and reusing it is what proves that.
    const std::unique_ptr<Orvex::SQLEngine::PSRootParseNode> root(
        Orvex::SQLEngine::PSParser::Parse(&context.m_connection, Orvex::Support::orvex_wstring(statement), false));
    // Each call makes a new generator, so nothing from a failed attempt carries over and the
    // construction is counted along with the writing.
    const auto generate = [&root, &makeGenerator]() {
        const auto generator = makeGenerator();
        generator->SetRootNode(root.get());
        return generator->GenerateSqlStatement().GetAsUTF8();
    };
    // The reference text is taken while the counter is still off.
    const std::string whole = generate();
    int failures = 0;
    for (long n = 0;; ++n)
    {
        bool failed = false;
        std::string text;
        t_allocationsBeforeFailure = n;
        try
        {
            text = generate();
        }
        catch (const Orvex::Support::ErrorException&)
        {
            failed = true;
        }
        catch (const std::bad_alloc&)
        {
            failed = true;
        }
        const bool injected = -1 == t_allocationsBeforeFailure;
        t_allocationsBeforeFailure = -1;
        if (!injected)
        {
            EXPECT_FALSE(failed) << statement;
            EXPECT_EQ(text, whole) << statement;
            break;
        }
        // The parse test merely counts the failures that surface, but here each injected one must.
        // A swallowed failure could return a shortened text as if it were complete, so the text is
        // printed with the message.
        EXPECT_TRUE(failed) << statement << "\n" << text;
        failures += failed ? 1 : 0;
        // Runs with the counter off again. It is an ASSERT because later rounds mean nothing once
        // the tree is damaged.
        ASSERT_EQ(generate(), whole) << statement;
        ASSERT_LT(n, 100000) << statement;
    }
    EXPECT_GT(failures, 1) << statement;
}

// Adjacent literals join into one string, so the commas after the closing quotes divide this into
// three statements; one too many or too few would split or merge them.
const char* const GENERATED_STATEMENTS[] = {
    "SELECT DISTINCT TOP 3 a AS x, t.*, COUNT(*), SUM(DISTINCT b) FROM c.s.t, {oj u LEFT JOIN v ON u.a = v.a}, "
    "w RIGHT JOIN x ON 1 = 1 WHERE a IN (1, 2) AND NOT (NOT b LIKE 'x''y' ESCAPE '!') OR c BETWEEN ? AND -(-d) "
    "GROUP BY a HAVING MAX(b) > ALL (SELECT e FROM y) ORDER BY a DESC",
    "SELECT CASE x WHEN 1 THEN {fn UCASE(a || b)} ELSE {fn CONVERT(c, SQL_INTEGER)} END, CAST(d AS SQL_VARCHAR), "
    "NULLIF(e, f), COALESCE(g, h, 0), {d '2001-02-03'}, INTERVAL -'3 04' DAY(2) TO HOUR FROM (SELECT a FROM t "
    "ORDER BY a LIMIT 1) z WHERE EXISTS (SELECT 1 FROM u) UNION ALL SELECT b FROM v LIMIT 2",
    "{? = call c.s.p(, ?, 'a', )}",
};

} // namespace

TEST(PSParserAllocationFailureTest, FailedGenerationIsCleanAndLeavesTheTree)
{
    for (const char* statement : GENERATED_STATEMENTS)
    {
        // Every statement is written three times: by the SQL-92 generator with the flag off and
        // on, and by the Transact-SQL generator, which takes no flag here.
        for (const bool useLimitClause : {false, true})
        {
            // A factory is passed rather than a finished generator, so that the generator's
            // construction happens inside the counted part. The flag is captured by value.
            ExpectGenerationFailuresAreClean(statement, [useLimitClause]() {
                return std::make_unique<Orvex::SQLEngine::PSSql92Generator>(false, useLimitClause);
            });
        }
        ExpectGenerationFailuresAreClean(
            statement, []() { return std::make_unique<Orvex::SQLEngine::PSTransactSqlGenerator>(); });
    }
}
