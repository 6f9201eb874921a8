/*
 * Prepares SQL statements against a fake engine with a few small tables and checks how the FROM
 * clause, joins, set operations and VALUES lists are turned into a tree. Successful statements go
 * through Shape, which keeps the prepared executor so that Statement and NodesOfType can inspect
 * the tree afterwards. Failing statements go through Error, which reduces the exception to its key
 * and parameters. The parameterised suites reuse the same fixture and differ in the rows of their
 * case tables.
 */
#include "FakeDataEngine.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::SQLEngine::Test::FakeQueryExecutor;
using Orvex::SQLEngine::Test::NodesOfType;
using Orvex::SQLEngine::Test::RelationalShape;

namespace {

// Tables a(x, k), b(k, y), c(z) in the current catalog C without schema, s.t(a), s1.t(a), s2.t(a)
// and w(p, q, r) with a character column.
class AETableReferenceTest : public ::testing::Test
{
protected:
    // The tables overlap on purpose: a and b share the column k, and three schemas each hold a
    // table t, so that ambiguity and qualification can be tested.
    AETableReferenceTest()
    {
        Orvex::SQLEngine::Test::FakeDataEngine& engine = m_objects.m_engine;
        engine.AddTable("C", "", "a", {{"x", SQL_INTEGER}, {"k", SQL_INTEGER}});
        engine.AddTable("C", "", "b", {{"k", SQL_INTEGER}, {"y", SQL_VARCHAR, 10}});
        engine.AddTable("C", "", "c", {{"z", SQL_INTEGER}});
        engine.AddTable("C", "s", "t", {{"a", SQL_INTEGER}});
        engine.AddTable("C", "s1", "t", {{"a", SQL_INTEGER}});
        engine.AddTable("C", "s2", "t", {{"a", SQL_INTEGER}});
        engine.AddTable("C", "", "w", {{"p", SQL_INTEGER}, {"q", SQL_VARCHAR, 5}, {"r", SQL_DATE}});
    }

    // The relational shape below the statement's top projection.
    std::string Shape(const std::string& sql)
    {
        // Replaces the executor of the previous call, so node pointers taken from an earlier
        // statement must not be used after the next Shape.
        m_executor = m_objects.Prepare(sql);
        return RelationalShape(m_executor->GetStatement());
    }

    // Returns the error as key and parameters joined by bars, or "nothing thrown" when preparation
    // succeeds. The prepared executor is not kept, so Statement still refers to the last Shape
    // call.
    std::string Error(const std::string& sql)
    {
        return EngineError([&] { m_objects.Prepare(sql); });
    }

    // Needs a preceding Shape call in the same test, since m_executor is null until then.
    AEStatement* Statement() { return m_executor->GetStatement(); }

    // Declared before m_executor, so it is destroyed after it and the engine objects outlive the
    // statement prepared from them.
    FakeEngineObjects m_objects;
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

TEST_F(AETableReferenceTest, AFromListCrossJoinsFromTheLeft)
{
    const std::string shape = Shape("SELECT * FROM a, b, c");
    EXPECT_NE(std::string::npos, shape.find("AECrossJoin\n")) << shape;
    // The checks below rely on the outer join being listed before the one nested in it: joins[0]
    // is (a, b) with c, joins[1] is a with b.
    const std::vector<AENode*> joins = NodesOfType(Statement(), AE_NT_CROSS_JOIN);
    ASSERT_EQ(2u, joins.size()) << shape;
    // The outer join's left operand is the inner join; c stands alone on the right.
    EXPECT_EQ(joins[1], joins[0]->GetChild(0)) << shape;
    EXPECT_EQ(AE_NT_TABLE, joins[0]->GetChild(1)->GetNodeType());
    // Counted before the next Shape, which prepares another statement on the same engine.
    EXPECT_EQ(3, m_objects.m_engine.m_openTableCalls);

    Shape("SELECT * FROM a");
    EXPECT_TRUE(NodesOfType(Statement(), AE_NT_CROSS_JOIN).empty());
    EXPECT_EQ(1u, NodesOfType(Statement(), AE_NT_TABLE).size());
}

TEST_F(AETableReferenceTest, TablesAreOpenedForReadingUnderTheirCompletedNames)
{
    // One name for each degree of qualification: bare, with schema, with catalog and schema. The
    // correlation name u is needed because s.t and s1.t would otherwise both be exposed as t,
    // which is an error.
    Shape("SELECT * FROM a, s.t, C.s1.t AS u");
    using Key = Orvex::SQLEngine::Test::FakeDataEngine::Key;
    const std::vector<Key> expected = {Key("C", "", "a"), Key("C", "s", "t"), Key("C", "s1", "t")};
    EXPECT_EQ(expected, m_objects.m_engine.m_opened);
    EXPECT_EQ(DSIEXT_TABLE_OPEN_READ, m_objects.m_engine.m_lastOpenType);
}

// One failing statement. m_name becomes part of the test name, so it must be unique and hold just
// letters, digits or underscores.
struct ErrorCase
{
    const char* m_name;
    const char* m_sql;
    const char* m_expected;
};

class AETableReferenceErrorTest : public AETableReferenceTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(AETableReferenceErrorTest, RaisesTheEngineErrorWithItsParameters)
{
    EXPECT_EQ(GetParam().m_expected, Error(GetParam().m_sql));
}

// The parameters show what was counted or completed. "C..nosuch" has the current catalog filled in
// and an empty schema between the dots. "x|1|2" means that c has one column while the list after x
// names two. In OnSeesOnlyTheJoinedTables, c stands before the comma and so outside the join of a
// and b, which is why the ON condition can't bind c.z.
INSTANTIATE_TEST_SUITE_P(Cases, AETableReferenceErrorTest,
    ::testing::Values(ErrorCase{"UnknownTable", "SELECT * FROM nosuch", "TableOrViewNotFound|C..nosuch"},
        ErrorCase{"UnknownTableInSchema", "SELECT * FROM s.nosuch", "TableOrViewNotFound|C.s.nosuch"},
        ErrorCase{"UnknownTableInCatalog", "SELECT * FROM D.s.nosuch", "TableOrViewNotFound|D.s.nosuch"},
        ErrorCase{"SameTableNameTwice", "SELECT * FROM s1.t, s2.t", "TableOrCorNameNotUnique|t"},
        ErrorCase{"CorrelationNameOfATable", "SELECT * FROM a, b AS a", "TableOrCorNameNotUnique|a"},
        ErrorCase{"TooManyDerivedNames", "SELECT * FROM c x (p, q)", "CorrelationSpecInvalidNumColumns|x|1|2"},
        ErrorCase{"RepeatedDerivedNames", "SELECT * FROM a x (p, p)", "CorrelationSpecNonUniqueColumns|x|p"},
        ErrorCase{"DerivedTableRepeatsAName", "SELECT * FROM (SELECT x, x FROM a) AS d",
            "DuplicatedColumnName|x|d"},
        ErrorCase{"ValuesWithoutColumnNames", "SELECT * FROM (VALUES (1, 2)) AS v", "NoColumnNameSpecified|1|v"},
        ErrorCase{"ColumnListWithoutCorrelationName", "SELECT * FROM (SELECT x FROM a) (p)", "ParsingFailure"},
        ErrorCase{"OnSeesOnlyTheJoinedTables", "SELECT * FROM c, a JOIN b ON a.k = c.z",
            "MultiPartColNameNotBound|c.z"},
        ErrorCase{"UnionOfUnequalWidths", "SELECT x FROM a UNION SELECT k, y FROM b", "InvalidNumberColumnsSet|UNION"},
        ErrorCase{"ExceptOfUnequalWidths", "SELECT x FROM a EXCEPT SELECT k, y FROM b",
            "InvalidNumberColumnsSet|EXCEPT"},
        ErrorCase{"UnionOfUnconvertibleTypes", "SELECT r FROM w UNION SELECT p FROM w",
            "IncompatibleSetColumnTypes|UNION|SQL_DATE|SQL_INTEGER"},
        ErrorCase{"ValuesRowShorterThanTheFirst", "SELECT * FROM (VALUES (1, 2), (3)) AS v (n, m)",
            "InvalidNumberColumnsSet|VALUES"},
        ErrorCase{"ValuesRowLongerThanTheFirst", "SELECT * FROM (VALUES (1), (2, 3)) AS v (n)",
            "InvalidNumberColumnsSet|VALUES"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.m_name); });

// Once a name is replaced, the old one no longer binds: a.k fails under the alias x, and x fails
// under the column list (p, q). The last statement shows that two tables named t can stand
// together when one of them is renamed.
TEST_F(AETableReferenceTest, ACorrelationNameReplacesTheTableNameAndAColumnListItsColumnNames)
{
    EXPECT_EQ("nothing thrown", Error("SELECT x.k FROM a x"));
    EXPECT_EQ("MultiPartColNameNotBound|a.k", Error("SELECT a.k FROM a x"));
    EXPECT_EQ("nothing thrown", Error("SELECT d.p, q FROM a AS d (p, q)"));
    EXPECT_EQ("ColumnNotFound|x", Error("SELECT x FROM a AS d (p, q)"));
    EXPECT_EQ("nothing thrown", Error("SELECT s1.t.a, u.a FROM s1.t, s2.t AS u"));
}

TEST_F(AETableReferenceTest, ADerivedTableIsANamedSubqueryOfTheFromClause)
{
    Shape("SELECT d.x FROM (SELECT x FROM a) AS d");
    const std::vector<AENode*> subqueries = NodesOfType(Statement(), AE_NT_SUB_QUERY);
    ASSERT_EQ(1u, subqueries.size());
    const AESubQuery* subquery = subqueries[0]->GetAsRelationalExpr()->GetAsSubQuery();
    EXPECT_EQ("d", subquery->GetCorName().GetAsUTF8());
    EXPECT_TRUE(subquery->IsInFromClause());
    EXPECT_FALSE(subquery->IsCorrelated());

    // The derived table refers to a.k of the outermost query, two levels up, which makes it
    // correlated although it stands in a FROM clause.
    Shape("SELECT x FROM a WHERE EXISTS (SELECT * FROM (SELECT y FROM b WHERE b.k = a.k) AS d)");
    bool found = false;
    // Picked by its correlation name, because the operand of EXISTS is a subquery too. The found
    // flag keeps the test from passing when no node matches.
    for (AENode* node : NodesOfType(Statement(), AE_NT_SUB_QUERY))
    {
        const AESubQuery* derived = node->GetAsRelationalExpr()->GetAsSubQuery();
        if (derived->GetCorName().GetAsUTF8() == "d")
        {
            found = true;
            EXPECT_TRUE(derived->IsCorrelated());
            EXPECT_TRUE(derived->IsInFromClause());
        }
    }
    EXPECT_TRUE(found);
}

// One join statement with the expected join type. m_operandsMarked is the value IsOuterJoinExpr
// must return for both operands.
struct JoinCase
{
    const char* m_name;
    const char* m_sql;
    AEJoinType m_type;
    bool m_operandsMarked;
};

class AEJoinBuildTest : public AETableReferenceTest, public ::testing::WithParamInterface<JoinCase>
{
};

TEST_P(AEJoinBuildTest, BuildsTheJoinKindAndMarksOuterOperandsOnBothSides)
{
    Shape(GetParam().m_sql);
    const std::vector<AENode*> joins = NodesOfType(Statement(), AE_NT_JOIN);
    ASSERT_EQ(1u, joins.size());
    AEJoin* join = joins[0]->GetAsRelationalExpr()->GetAsJoin();
    EXPECT_EQ(GetParam().m_type, join->GetJoinType());
    EXPECT_NE(nullptr, join->GetJoinCond());
    // Both sides are held to the same value, so a LEFT join must mark its left operand as well as
    // the right one.
    EXPECT_EQ(GetParam().m_operandsMarked, join->GetChild(0)->GetAsRelationalExpr()->IsOuterJoinExpr());
    EXPECT_EQ(GetParam().m_operandsMarked, join->GetChild(1)->GetAsRelationalExpr()->IsOuterJoinExpr());
}

// A bare JOIN counts as an inner join. EscapedInner shows that the marks follow the join type and
// not the {oj} escape around it.
INSTANTIATE_TEST_SUITE_P(Kinds, AEJoinBuildTest,
    ::testing::Values(JoinCase{"Inner", "SELECT * FROM a INNER JOIN b ON a.k = b.k", AE_INNER_JOIN, false},
        JoinCase{"Bare", "SELECT * FROM a JOIN b ON a.k = b.k", AE_INNER_JOIN, false},
        JoinCase{"Left", "SELECT * FROM a LEFT OUTER JOIN b ON a.k = b.k", AE_LEFT_OUTER_JOIN, true},
        JoinCase{"Right", "SELECT * FROM a RIGHT JOIN b ON a.k = b.k", AE_RIGHT_OUTER_JOIN, true},
        JoinCase{"Full", "SELECT * FROM a FULL OUTER JOIN b ON a.k = b.k", AE_FULL_OUTER_JOIN, true},
        JoinCase{"Escape", "SELECT * FROM {oj a LEFT OUTER JOIN b ON a.k = b.k}", AE_LEFT_OUTER_JOIN, true},
        JoinCase{"EscapedInner", "SELECT * FROM {oj a INNER JOIN b ON a.k = b.k}", AE_INNER_JOIN, false}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.m_name); });

TEST_F(AETableReferenceTest, TheOutputEscapeBuildsTheSameTreeAsThePlainJoin)
{
    // Held as a string of its own, so it stays valid when the second Shape replaces the executor.
    const std::string plain = Shape("SELECT * FROM a LEFT OUTER JOIN b ON a.k = b.k");
    EXPECT_EQ(plain, Shape("SELECT * FROM {oj a LEFT OUTER JOIN b ON a.k = b.k}"));
}

TEST_F(AETableReferenceTest, ACrossJoinMarksNothing)
{
    Shape("SELECT * FROM a CROSS JOIN b");
    const std::vector<AENode*> joins = NodesOfType(Statement(), AE_NT_CROSS_JOIN);
    ASSERT_EQ(1u, joins.size());
    EXPECT_FALSE(joins[0]->GetChild(0)->GetAsRelationalExpr()->IsOuterJoinExpr());
    EXPECT_FALSE(joins[0]->GetChild(1)->GetAsRelationalExpr()->IsOuterJoinExpr());
}

// One set operation. UNION and UNION ALL share a node type, as do EXCEPT and EXCEPT ALL, so m_all
// is what tells the two forms apart.
struct SetCase
{
    const char* m_name;
    const char* m_sql;
    AENodeType m_type;
    bool m_all;
};

class AESetOperationBuildTest : public AETableReferenceTest, public ::testing::WithParamInterface<SetCase>
{
};

TEST_P(AESetOperationBuildTest, CarriesTheAllFlag)
{
    Shape(GetParam().m_sql);
    const std::vector<AENode*> operations = NodesOfType(Statement(), GetParam().m_type);
    ASSERT_EQ(1u, operations.size());
    // The cast is unchecked, so m_type in a case must name a node type whose class derives from
    // AESetOperation.
    EXPECT_EQ(GetParam().m_all, static_cast<AESetOperation*>(operations[0]->GetAsRelationalExpr())->IsAllOptPresent());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AESetOperationBuildTest,
    ::testing::Values(SetCase{"Union", "SELECT x FROM a UNION SELECT k FROM b", AE_NT_UNION, false},
        SetCase{"UnionAll", "SELECT x FROM a UNION ALL SELECT k FROM b", AE_NT_UNION, true},
        SetCase{"Except", "SELECT x FROM a EXCEPT SELECT k FROM b", AE_NT_EXCEPT, false},
        SetCase{"ExceptAll", "SELECT x FROM a EXCEPT ALL SELECT k FROM b", AE_NT_EXCEPT, true}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.m_name); });

// Without the list (p, q) the same subquery is refused with DuplicatedColumnName, as the case
// DerivedTableRepeatsAName shows. The uniqueness rule thus applies to the names visible outside.
TEST_F(AETableReferenceTest, ARenamedDerivedTableMayRepeatNamesOfItsSelectList)
{
    EXPECT_EQ("nothing thrown", Error("SELECT d.p, d.q FROM (SELECT x, x FROM a) AS d (p, q)"));
}

// Rows are combined pairwise from the left, so three rows give three constructors and two unions:
// the outer union has the union of rows 1 and 2 as its left child and row 3 on its right.
TEST_F(AETableReferenceTest, ValuesRowsBecomeUnionsOfTableConstructors)
{
    Shape("SELECT * FROM (VALUES (1, 'a'), (2, 'b'), (3, 'c')) AS v (n, s)");
    const std::vector<AENode*> unions = NodesOfType(Statement(), AE_NT_UNION);
    ASSERT_EQ(2u, unions.size());
    for (AENode* node : unions)
    {
        // The ALL flag matters because a plain UNION would drop repeated rows, while VALUES must
        // keep them.
        EXPECT_TRUE(static_cast<AESetOperation*>(node->GetAsRelationalExpr())->IsAllOptPresent());
    }
    EXPECT_EQ(unions[1], unions[0]->GetChild(0));
    EXPECT_EQ(3u, NodesOfType(Statement(), AE_NT_TABLE_CONSTRUCTOR).size());

    // A single row has nothing to be combined with, so its constructor stands without a union.
    Shape("SELECT * FROM (VALUES (1)) AS v (n)");
    EXPECT_TRUE(NodesOfType(Statement(), AE_NT_UNION).empty());
    EXPECT_EQ(1u, NodesOfType(Statement(), AE_NT_TABLE_CONSTRUCTOR).size());
}

} // namespace
