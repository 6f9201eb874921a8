/*
 * Checks how names in a statement resolve to tables and columns, and how often tables are opened
 * on the way. Each test creates its own FakeEngineObjects, fills the catalog through AddTables and
 * runs Prepare inside EngineError, which yields either the error text or "nothing thrown". Case
 * handling is a connection property and must be set before Prepare. The open counts are read from
 * the engine afterwards and start afresh for each case because no engine is shared.
 */
#include "FakeDataEngine.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <string>

using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;

namespace {

// t1(a, b), t2(a, c), t(k), u(K) in the current catalog C; s1.t and s2.t.
void AddTables(Orvex::SQLEngine::Test::FakeDataEngine& engine)
{
    engine.AddTable("C", "", "t1", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}});
    engine.AddTable("C", "", "t2", {{"a", SQL_INTEGER}, {"c", SQL_INTEGER}});
    // k here and K in u differ only in case, so whether a query over both is ambiguous depends on
    // the identifier case setting.
    engine.AddTable("C", "", "t", {{"k", SQL_INTEGER}});
    engine.AddTable("C", "", "u", {{"K", SQL_INTEGER}});
    engine.AddTable("C", "s1", "t", {{"a", SQL_INTEGER}});
    engine.AddTable("C", "s2", "t", {{"a", SQL_INTEGER}});
}

struct ResolutionCase
{
    const char* m_name;
    const char* m_sql;
    const char* m_expected;
    // With 4, SELECT A finds column a; the cases that pass 3 expect case to count, so the same
    // query fails.
    std::uint16_t m_identifierCase = 4; // connection property 57
};

class AENameResolutionTest : public ::testing::TestWithParam<ResolutionCase>
{
};

TEST_P(AENameResolutionTest, ResolvesOrRaisesWithTheColumnText)
{
    FakeEngineObjects objects;
    AddTables(objects.m_engine);
    objects.m_connection.SetUInt16(57, GetParam().m_identifierCase);
    EXPECT_EQ(GetParam().m_expected, EngineError([&] { objects.Prepare(GetParam().m_sql); }));
}

// A qualifier binds to the innermost table of that name and the search ends there. In
// QualifiedLacksColumnDespiteOuter the inner x is t2 (a, c), so x.b fails although the outer x is
// t1, which has b. An unqualified name found nowhere gives ColumnNotFound, while a qualified one
// gives MultiPartColNameNotBound with the full text.
INSTANTIATE_TEST_SUITE_P(Statements, AENameResolutionTest,
    ::testing::Values(ResolutionCase{"Ambiguous", "SELECT a FROM t1, t2", "NonUniqueColRef|a"},
        ResolutionCase{"Qualified", "SELECT t1.a FROM t1, t2", "nothing thrown"},
        ResolutionCase{"InnerNameDoesNotShadowOuterBlock",
            "SELECT x.c FROM t2 AS x WHERE EXISTS (SELECT 1 FROM t1 AS x)", "nothing thrown"},
        ResolutionCase{"QualifiedLacksColumnDespiteOuter",
            "SELECT 1 FROM t1 AS x WHERE EXISTS (SELECT x.b FROM t2 AS x)", "MultiPartColNameNotBound|x.b"},
        ResolutionCase{"Unknown", "SELECT b FROM t2", "ColumnNotFound|b"},
        ResolutionCase{"UnknownQualifier", "SELECT z.a FROM t1", "MultiPartColNameNotBound|z.a"},
        ResolutionCase{"SameTableTwice", "SELECT 1 FROM s1.t, s2.t", "TableOrCorNameNotUnique|t"},
        ResolutionCase{"SameTableRenamed", "SELECT 1 FROM s1.t, s2.t AS u", "nothing thrown"},
        ResolutionCase{"OtherCaseBlind", "SELECT K, k FROM t, u AS v WHERE v.k = 1", "NonUniqueColRef|K"},
        ResolutionCase{"OtherCaseFound", "SELECT A FROM t1", "nothing thrown"},
        ResolutionCase{"OtherCaseSensitive", "SELECT A FROM t1", "ColumnNotFound|A", 3},
        ResolutionCase{"ExactCaseSensitive", "SELECT K, k FROM t, u", "nothing thrown", 3},
        ResolutionCase{"StarOfUnknownTable", "SELECT z.* FROM t1", "InvalidColumnPrefix|z"},
        ResolutionCase{"OuterTwoDeep",
            "SELECT 1 FROM t1 WHERE EXISTS (SELECT 1 FROM t2 WHERE EXISTS (SELECT 1 FROM t WHERE k = t1.b))",
            "nothing thrown"},
        ResolutionCase{"SubqueryInGroupBy", "SELECT 1 FROM t1 GROUP BY (SELECT k FROM t WHERE k = b)",
            "AggrFnAndSubQueryInGroupBy"}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.m_name); });

struct OpenCountCase
{
    const char* m_name;
    const char* m_sql;
    int m_opens;
};

class AEOpenTableCountTest : public ::testing::TestWithParam<OpenCountCase>
{
};

// Every table a statement names is opened once for each time it is named, and never again.
TEST_P(AEOpenTableCountTest, OpensEachNamedTableOnce)
{
    FakeEngineObjects objects;
    AddTables(objects.m_engine);
    // A statement that failed part way would leave a meaningless count, so the test ends here if
    // Prepare throws.
    ASSERT_EQ("nothing thrown", EngineError([&] { objects.Prepare(GetParam().m_sql); }));
    EXPECT_EQ(GetParam().m_opens, objects.m_engine.m_openTableCalls);
}

// The self join opens t1 twice because it is named twice. Expanding t1.* and t2.* adds no opens to
// the two from the FROM list.
INSTANTIATE_TEST_SUITE_P(Statements, AEOpenTableCountTest,
    ::testing::Values(OpenCountCase{"NoTable", "SELECT 1", 0}, OpenCountCase{"One", "SELECT * FROM t1", 1},
        OpenCountCase{"List", "SELECT * FROM t1, t2, t", 3},
        OpenCountCase{"SelfJoin", "SELECT * FROM t1 x JOIN t1 y ON x.a = y.a", 2},
        OpenCountCase{"DerivedTable", "SELECT * FROM (SELECT a FROM t1) AS d", 1},
        OpenCountCase{"Union", "SELECT a FROM t1 UNION SELECT a FROM t2", 2},
        OpenCountCase{"Subqueries",
            "SELECT a FROM t1 WHERE a IN (SELECT a FROM t2) AND EXISTS (SELECT 1 FROM t WHERE k = b)", 3},
        OpenCountCase{"StarOverTwo", "SELECT t1.*, t2.* FROM t1, t2", 2}),
    [](const ::testing::TestParamInfo<OpenCountCase>& info) { return std::string(info.param.m_name); });

TEST(AENameResolutionFailureTest, AMissingTableStopsTheStatementAtTheFirstUnknownName)
{
    FakeEngineObjects objects;
    AddTables(objects.m_engine);
    EXPECT_EQ("TableOrViewNotFound|C..nosuch", EngineError([&] { objects.Prepare("SELECT * FROM t1, nosuch, t2"); }));
    // t1 is opened and nosuch is tried, which makes 2; t2 is never reached.
    EXPECT_EQ(2, objects.m_engine.m_openTableCalls);
}

} // namespace
