/*
 * Prepares INSERT, UPDATE and DELETE statements against a fake data engine and checks the tree
 * that comes back, the error raised and how the target table is opened. Build sends SQL through
 * FakeEngineObjects::Prepare and hands over the statement, which a test searches with NodesOfType
 * or casts once its node type is confirmed. The parameterized error cases skip Build and compare
 * the text from EngineError along with the number of table opens. The fixture's engine records
 * opens across statements, so a test that prepares several and checks the opens must clear the
 * record in between.
 */
#include "FakeDataEngine.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Statement/AEInsert.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;
using Orvex::SQLEngine::Test::FakeQueryExecutor;
using Orvex::SQLEngine::Test::NodesOfType;

namespace
{

// Key of the connection property that Raises sets to 1 before it prepares a read-only case.
constexpr int READ_ONLY = 16;

// A catalog with t (a, b, c) and u (b, c).
class AEDmlStatementBuilderTest : public ::testing::Test
{
protected:
    AEDmlStatementBuilderTest()
    {
        // The order and number of these columns matter to the cases below: an INSERT into t
        // without a column list needs three values, and c's length of 10 is what a typed DEFAULT
        // must report.
        m_objects.m_engine.AddTable("C", "", "t",
                                    {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}, {"c", SQL_VARCHAR, 10}});
        m_objects.m_engine.AddTable("C", "", "u", {{"b", SQL_INTEGER}, {"c", SQL_VARCHAR, 10}});
    }

    // The statement comes from the executor held in m_executor, and the next Build replaces that
    // executor. Finish with one statement's nodes before building another.
    AEStatement* Build(const std::string& sql)
    {
        m_executor = m_objects.Prepare(sql);
        return m_executor->GetStatement();
    }

    FakeEngineObjects m_objects;
    // Declared after m_objects so that it is destroyed first, while the engine that prepared it
    // still exists.
    std::unique_ptr<FakeQueryExecutor> m_executor;
};

struct ErrorCase
{
    const char* m_name;
    const char* m_sql;
    bool m_readOnly;
    // The error key followed by its parameters, joined with '|'.
    const char* m_expected;
    // Counts attempts, not successes: a missing table still costs one open.
    int m_openTableCalls;
};

class AEDmlStatementErrorTest : public AEDmlStatementBuilderTest,
                                public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(AEDmlStatementErrorTest, Raises)
{
    if (GetParam().m_readOnly)
    {
        // Has to be set before Prepare, since the error is expected while the statement is being
        // built.
        m_objects.m_connection.SetUInt32(READ_ONLY, 1);
    }
    EXPECT_EQ(GetParam().m_expected, EngineError([&] { m_objects.Prepare(GetParam().m_sql); }));
    EXPECT_EQ(GetParam().m_openTableCalls, m_objects.m_engine.m_openTableCalls);
}

// InvalidNumberInsertValues carries the number of values given and then the number wanted, so two
// values for the three columns of t give 2|3, and the three columns of t selected into u give 3|2.
// The INSERT ... SELECT cases expect two opens because the source table is opened before the error
// is raised.
INSTANTIATE_TEST_SUITE_P(
    Statements, AEDmlStatementErrorTest,
    ::testing::Values(
        // Read-only comes before the table is even looked for.
        ErrorCase{"InsertReadOnly", "INSERT INTO nosuch VALUES (1)", true, "InvalidOpDriverReadOnly|INSERT",
                  0},
        ErrorCase{"UpdateReadOnly", "UPDATE nosuch SET a = 1", true, "InvalidOpDriverReadOnly|UPDATE", 0},
        ErrorCase{"DeleteReadOnly", "DELETE FROM nosuch", true, "InvalidOpDriverReadOnly|DELETE", 0},
        ErrorCase{"InsertMissingTable", "INSERT INTO nosuch VALUES (1)", false,
                  "TableOrViewNotFound|C..nosuch", 1},
        ErrorCase{"DeleteMissingTable", "DELETE FROM nosuch", false, "TableOrViewNotFound|C..nosuch", 1},
        ErrorCase{"TooFewValues", "INSERT INTO t VALUES (1, 2)", false, "InvalidNumberInsertValues|2|3", 1},
        ErrorCase{"MoreValuesThanListed", "INSERT INTO t (a) VALUES (1, 2)", false,
                  "InvalidNumberInsertValues|2|1", 1},
        ErrorCase{"DefaultBeyondTheListedColumns", "INSERT INTO t (a) VALUES (1, DEFAULT), (2, DEFAULT)", false,
                  "InvalidNumberInsertValues|2|1", 1},
        ErrorCase{"RowsOfOtherLengthsWithDefault", "INSERT INTO t (a, c) VALUES (1, DEFAULT), (2)", false,
                  "InvalidNumberColumnsSet|VALUES", 1},
        ErrorCase{"SourceQueryTooWide", "INSERT INTO u SELECT * FROM t", false,
                  "InvalidNumberInsertValues|3|2", 2},
        ErrorCase{"ColumnListedTwice", "INSERT INTO t (a, a) VALUES (1, 2)", false, "DuplicateInsertColumn|a",
                  1},
        ErrorCase{"UnknownInsertColumn", "INSERT INTO t (x) VALUES (1)", false, "ColumnNotFound|x", 1},
        ErrorCase{"ColumnSetTwice", "UPDATE t SET a = 1, a = 2", false, "DuplicatedUpdateColumnName|a", 1},
        ErrorCase{"UnknownSetTarget", "UPDATE t SET x = 1", false, "ColumnNotFound|x", 1},
        // The source has a scope of its own: the target's columns are not in it.
        ErrorCase{"SourceSeesNoTarget", "INSERT INTO t (a) SELECT a FROM u", false, "ColumnNotFound|a", 2}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.m_name); });

TEST_F(AEDmlStatementBuilderTest, InsertDefaultValuesBuildsNoSource)
{
    AEStatement* statement = Build("INSERT INTO t DEFAULT VALUES");
    // DEFAULT VALUES has a node type of its own, so this statement must not be cast to AEInsert.
    EXPECT_EQ(AE_NT_INSERT_DEFAULTS, statement->GetNodeType());
    EXPECT_EQ(std::vector<DSIExtTableOpenType>{DSIEXT_TABLE_OPEN_UPDATE}, m_objects.m_engine.m_openTypes);
}

TEST_F(AEDmlStatementBuilderTest, InsertFromTheTargetOpensItOnceToChangeAndOnceToRead)
{
    AEStatement* statement = Build("INSERT INTO t SELECT * FROM t");
    ASSERT_EQ(AE_NT_INSERT, statement->GetNodeType());
    // The order is part of the check: the target is opened for update first, then the same table
    // for reading as the source.
    EXPECT_EQ((std::vector<DSIExtTableOpenType>{DSIEXT_TABLE_OPEN_UPDATE, DSIEXT_TABLE_OPEN_READ}),
              m_objects.m_engine.m_openTypes);
    EXPECT_TRUE(static_cast<AEInsert*>(statement)->IsRecursive());
}

TEST_F(AEDmlStatementBuilderTest, InsertColumnListAndRowsOfValues)
{
    AEStatement* listed = Build("INSERT INTO t (a, b) VALUES (1, 2)");
    ASSERT_EQ(AE_NT_INSERT, listed->GetNodeType());
    // These checks on the first statement come before the second Build, which replaces the
    // executor behind it.
    EXPECT_EQ(2u, static_cast<AEInsert*>(listed)->GetInsertColumns()->GetChildCount());

    AEStatement* rows = Build("INSERT INTO t VALUES (1, 2, 'x'), (3, 4, 'y')");
    ASSERT_EQ(AE_NT_INSERT, rows->GetNodeType());
    // Without a column list the insert columns stay an empty list; they are not filled in with a,
    // b and c.
    EXPECT_EQ(0u, static_cast<AEInsert*>(rows)->GetInsertColumns()->GetChildCount());
    EXPECT_EQ(2u, NodesOfType(rows, AE_NT_TABLE_CONSTRUCTOR).size());
}

// DEFAULT stands for its column's value, so it takes that column's type.
TEST_F(AEDmlStatementBuilderTest, DefaultIsTypedFromItsColumn)
{
    // In the INSERT, DEFAULT is the second value and c the second listed column, though c is third
    // in t. The type must therefore follow the column list and not the table's order.
    for (const char* sql : {"UPDATE t SET c = DEFAULT", "INSERT INTO t (a, c) VALUES (1, DEFAULT)"})
    {
        const std::vector<AENode*> defaults = NodesOfType(Build(sql), AE_NT_DEFAULT);
        ASSERT_EQ(1u, defaults.size()) << sql;
        Orvex::Support::SqlTypeMetadata* type = defaults[0]->GetAsValueExpr()->GetMetadata();
        ASSERT_NE(nullptr, type) << sql;
        EXPECT_EQ(SQL_VARCHAR, type->GetSqlType()) << sql;
        EXPECT_EQ(10u, type->GetLengthOrIntervalPrecision()) << sql;
    }
}

// A VALUES list of several rows joins its rows in a union that types its columns at once, so a
// DEFAULT in any row must already have its column's type by then.
TEST_F(AEDmlStatementBuilderTest, DefaultInSeveralRowsIsTypedFromItsColumn)
{
    struct Case
    {
        const char* m_sql;
        // DEFAULT nodes expected over all rows; the second case has one in its first row, none in
        // its second and two in its third, which makes 3.
        std::size_t m_defaults;
    };
    const std::vector<Case> cases = {
        {"INSERT INTO t (a, c) VALUES (1, 'x'), (2, DEFAULT)", 1},
        {"INSERT INTO t (a, c) VALUES (DEFAULT, 'x'), (2, 'y'), (DEFAULT, DEFAULT)", 3},
        {"INSERT INTO t VALUES (1, 2, DEFAULT), (3, DEFAULT, DEFAULT)", 3},
    };
    for (const Case& c : cases)
    {
        AEStatement* statement = Build(c.m_sql);
        ASSERT_EQ(AE_NT_INSERT, statement->GetNodeType()) << c.m_sql;
        const std::vector<AENode*> defaults = NodesOfType(statement, AE_NT_DEFAULT);
        // Checking the count first keeps the loop below from passing on an empty list.
        ASSERT_EQ(c.m_defaults, defaults.size()) << c.m_sql;
        for (AENode* node : defaults)
        {
            ASSERT_NE(nullptr, node->GetAsValueExpr()->GetMetadata()) << c.m_sql;
        }
        // The source's columns carry the target columns' types where every row held DEFAULT.
        AERelationalExpr* source = static_cast<AEInsert*>(statement)->GetRightOperand();
        EXPECT_EQ(AE_NT_UNION, source->GetNodeType()) << c.m_sql;
    }
    // With DEFAULT in every row no literal can supply a type, so INTEGER and VARCHAR can come only
    // from the target columns a and c.
    AEStatement* allDefault = Build("INSERT INTO t (a, c) VALUES (DEFAULT, DEFAULT), (DEFAULT, DEFAULT)");
    AERelationalExpr* source = static_cast<AEInsert*>(allDefault)->GetRightOperand();
    EXPECT_EQ(SQL_INTEGER, source->GetColumn(0)->GetMetadata()->GetSqlType());
    EXPECT_EQ(SQL_VARCHAR, source->GetColumn(1)->GetMetadata()->GetSqlType());
}

TEST_F(AEDmlStatementBuilderTest, WithoutWhereTheConditionIsTrue)
{
    for (const char* sql : {"UPDATE t SET a = 1", "DELETE FROM t"})
    {
        AEStatement* statement = Build(sql);
        // A missing WHERE is represented by a single true node rather than by an absent condition.
        EXPECT_EQ(1u, NodesOfType(statement, AE_NT_BOOLEAN_TRUE).size()) << sql;
        EXPECT_EQ(std::vector<DSIExtTableOpenType>{DSIEXT_TABLE_OPEN_UPDATE}, m_objects.m_engine.m_openTypes)
            << sql;
        // The engine appends to this list on each open, so without clearing it the DELETE would
        // also see the entry left by the UPDATE.
        m_objects.m_engine.m_openTypes.clear();
    }
}

TEST_F(AEDmlStatementBuilderTest, WhereSubqueryReadsTheTargetAsAnOuterReference)
{
    // t is not in the subquery's FROM, so t.c has to resolve to the target of the DELETE, which
    // makes the subquery correlated.
    AEStatement* statement = Build("DELETE FROM t WHERE a IN (SELECT b FROM u WHERE u.c = t.c)");
    EXPECT_EQ(AE_NT_SEARCHED_DELETE, statement->GetNodeType());
    // A written WHERE takes the place of the true node, here and in the UPDATE below.
    EXPECT_EQ(0u, NodesOfType(statement, AE_NT_BOOLEAN_TRUE).size());
    const std::vector<AENode*> subqueries = NodesOfType(statement, AE_NT_SUB_QUERY);
    ASSERT_EQ(1u, subqueries.size());
    EXPECT_TRUE(static_cast<AESubQuery*>(subqueries[0])->IsCorrelated());

    AEStatement* update = Build("UPDATE t SET b = 2 WHERE c = 'x'");
    EXPECT_EQ(AE_NT_SEARCHED_UPDATE, update->GetNodeType());
    EXPECT_EQ(0u, NodesOfType(update, AE_NT_BOOLEAN_TRUE).size());
}

} // namespace
