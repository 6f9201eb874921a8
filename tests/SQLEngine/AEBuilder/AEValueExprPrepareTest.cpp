// Value expressions in whole statements built through Prepare: where aggregates, grouping values and
// outer references may stand, and how many parameters a statement reports.

#include "FakeDataEngine.h"

#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;

namespace {

class AEValueExprPrepareTest : public ::testing::Test
{
protected:
    AEValueExprPrepareTest()
    {
        m_objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"c", SQL_VARCHAR, 20}});
        m_objects.m_engine.AddTable("C", "", "u", {{"x", SQL_INTEGER}, {"y", SQL_INTEGER}});
    }

    std::string Error(const std::string& sql)
    {
        return EngineError([&] { m_objects.Prepare(sql); });
    }

    FakeEngineObjects m_objects;
};

struct StatementCase
{
    const char* m_sql;
    const char* m_expected;
};

TEST_F(AEValueExprPrepareTest, ChecksWhereValuesStand)
{
    const std::vector<StatementCase> cases = {
        {"SELECT a FROM t WHERE SUM(a) > 1", "AggrFunctionInWhere"},
        // COUNT(*) is not placed by the value builder.
        {"SELECT a FROM t WHERE COUNT(*) > 1", "nothing thrown"},
        {"SELECT t.a FROM t INNER JOIN u ON SUM(t.a) > u.x", "AggrFunctionInOn"},
        {"SELECT a FROM t GROUP BY SUM(a)", "AggrFnAndSubQueryInGroupBy"},
        {"SELECT SUM((SELECT x FROM u)) FROM t", "NestedAggrFunctionNotAllowed"},
        {"SELECT a FROM t WHERE a = (SELECT x, y FROM u)", "MultiExprsInSubQuery"},
        {"SELECT x.* FROM t", "InvalidColumnPrefix|x"},
        {"SELECT b FROM t GROUP BY a", "NonGroupingColInSelList|C..t.b"},
        {"SELECT ?, COUNT(*) FROM t", "NonGroupingColInSelList|AEParameter"},
        {"SELECT a, SUM(b), COUNT(*) + 1 FROM t GROUP BY a", "nothing thrown"},
        // Aggregates and grouping values of the enclosing query inside its subqueries.
        {"SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT 1 FROM u WHERE SUM(t.b) > 0)", "nothing thrown"},
        {"SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT 1 FROM u WHERE u.x > SUM(t.b))", "nothing thrown"},
        {"SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT 1 FROM u WHERE SUM(t.a + u.x) > 0)",
            "MultiColumnsInAggrFn"},
        {"SELECT a, (SELECT COUNT(*) FROM u WHERE u.x = t.a) FROM t GROUP BY a", "nothing thrown"},
        {"SELECT a, (SELECT COUNT(*) FROM u WHERE u.x = t.b) FROM t GROUP BY a", "NonGroupingColInSelList|C..t.b"},
        {"SELECT * FROM t WHERE EXISTS (SELECT 1 FROM u WHERE u.x = t.a)", "nothing thrown"},
        {"SELECT (SELECT t.a FROM u) FROM t", "nothing thrown"},
        // Recorded while the select list was built, refused once it turned out to aggregate.
        {"SELECT (SELECT t.a FROM u), COUNT(*) FROM t", "NonGroupingColInSelList|C..t.a"},
        {"SELECT CASE WHEN a > 1 THEN 'x' ELSE 'y' END, NULLIF(a, b), COALESCE(c, 'z') FROM t", "nothing thrown"},
        // A searched WHEN condition above an aggregation is composed like any other value.
        {"SELECT CASE WHEN a > 1 THEN SUM(b) ELSE 0 END FROM t GROUP BY a", "nothing thrown"},
        {"SELECT CASE WHEN b > 1 THEN 1 END FROM t GROUP BY a", "NonGroupingColInSelList|C..t.b"},
        {"SELECT a, (SELECT CASE WHEN t.b > u.x THEN 1 END FROM u) FROM t GROUP BY a",
            "NonGroupingColInSelList|C..t.b"},
    };
    for (const StatementCase& c : cases)
    {
        EXPECT_EQ(c.m_expected, Error(c.m_sql)) << c.m_sql;
    }
}

struct ParameterCountCase
{
    const char* m_sql;
    std::size_t m_count;
};

// NULLIF, COALESCE and BETWEEN build an operand twice; each marker still counts once.
TEST_F(AEValueExprPrepareTest, CountsEachMarkerOnce)
{
    const std::vector<ParameterCountCase> cases = {
        {"SELECT NULLIF(?, c) FROM t", 1},
        {"SELECT COALESCE(?, a, ?) FROM t", 2},
        {"SELECT a FROM t WHERE ? BETWEEN a AND b", 1},
        {"SELECT a FROM t WHERE a = ? OR b = ?", 2},
    };
    for (const ParameterCountCase& c : cases)
    {
        ASSERT_EQ("nothing thrown", Error(c.m_sql)) << c.m_sql;
        EXPECT_EQ(c.m_count, m_objects.m_engine.GetContext()->GetNonDefaultParameters().size()) << c.m_sql;
    }
}

} // namespace
