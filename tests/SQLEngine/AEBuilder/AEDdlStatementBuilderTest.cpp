/*
 * Prepares CREATE and DROP statements for tables and indexes against a fake connection and
 * catalog, then checks the statement node or the error that results. Connection properties decide
 * what is supported, whether the connection is read-only and how identifiers compare, so a test
 * sets them before it prepares. The fake engine records how often and in which mode tables are
 * opened, and the tests use that record to see how far the checks went before a statement was
 * refused or built.
 */
#include "FakeDataEngine.h"

#include "SQLEngine/AETree/Statement/AECreateIndex.h"
#include "SQLEngine/AETree/Statement/AECreateTable.h"
#include "SQLEngine/AETree/Statement/AEDropIndex.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/DSIExt/PrimaryKeyConstraint.h"
#include "SQLEngine/DSIExt/UniqueConstraint.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::SQLEngine::Test::EngineError;
using Orvex::SQLEngine::Test::FakeEngineObjects;

namespace
{

// Keys of the connection properties that the tests change, mostly through Support.
constexpr int READ_ONLY = 16;
constexpr int CREATE_TABLE = 34;
constexpr int DDL_INDEX = 44;
constexpr int DROP_TABLE = 52;
constexpr int IDENTIFIER_CASE = 57;

// A connection that reports every schema statement, table constraints included, over a catalog
// with one table t (a, b).
class AEDdlStatementBuilderTest : public ::testing::Test
{
protected:
    AEDdlStatementBuilderTest()
    {
        m_objects.m_engine.AddTable("C", "", "t", {{"a", SQL_INTEGER}, {"b", SQL_INTEGER}});
        // Creating a table and giving it table constraints are separate bits, and so are creating
        // and dropping an index. The error rows clear one bit and keep the other to show that each
        // is tested by itself.
        Support(CREATE_TABLE, SQL_CT_CREATE_TABLE | SQL_CT_TABLE_CONSTRAINT);
        Support(DROP_TABLE, SQL_DT_DROP_TABLE);
        Support(DDL_INDEX, SQL_DI_CREATE_INDEX | SQL_DI_DROP_INDEX);
        // The type names come from the engine's type information, read without filtering; an
        // interval column asks for its type by the name of its SQL type code.
        m_objects.m_driver.Set(22, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(0));
        m_objects.m_engine.m_typeInfo = {{"INTEGER", SQL_INTEGER},
                                         {"VARCHAR", SQL_VARCHAR},
                                         {"SQL_INTERVAL_DAY", SQL_INTERVAL_DAY},
                                         {"SQL_INTERVAL_DAY_TO_SECOND", SQL_INTERVAL_DAY_TO_SECOND}};
    }

    // The identifier case is a 16-bit property, the support masks 32-bit ones.
    void Support(int key, std::uint32_t value)
    {
        if (IDENTIFIER_CASE == key)
        {
            m_objects.m_connection.SetUInt16(key, static_cast<std::uint16_t>(value));
            return;
        }
        m_objects.m_connection.SetUInt32(key, value);
    }

    // Prepares the statement and returns its node as the expected type, or null with a recorded
    // failure if it is another type. The failure does not stop the test, so callers assert on the
    // pointer before they use it. The node is reached through m_executor and must not be used
    // after the next Build.
    template <typename Node> Node* Build(const std::string& sql)
    {
        m_executor = m_objects.Prepare(sql);
        Node* node = dynamic_cast<Node*>(m_executor->GetStatement());
        EXPECT_NE(nullptr, node) << sql;
        return node;
    }

    // The specification is borrowed from the statement node, so it too lasts no longer than the
    // next Build or CreateTable.
    TableSpecification* CreateTable(const std::string& sql)
    {
        AECreateTable* node = Build<AECreateTable>(sql);
        return node ? node->GetTableSpecification().Get() : nullptr;
    }

    FakeEngineObjects m_objects;
    std::unique_ptr<Orvex::SQLEngine::Test::FakeQueryExecutor> m_executor;
};

struct ErrorCase
{
    const char* m_name;
    const char* m_sql;
    std::vector<std::pair<int, std::uint32_t>> m_properties; // set after the fixture's
    const char* m_expected;
    // Tells how far the builder got: 0 when support or read-only refuses the statement, 1 when the
    // table's existence has been asked, and 2 when CREATE INDEX has also opened the table to look
    // up its columns.
    int m_openTableCalls;
};

class AEDdlStatementErrorTest : public AEDdlStatementBuilderTest,
                                public ::testing::WithParamInterface<ErrorCase>
{
};

// The checks run in the order support, read-only, names, table existence: each row shows that a
// later check is not reached.
TEST_P(AEDdlStatementErrorTest, RaisesInOrder)
{
    // Each value replaces the whole mask set by the fixture and is not merged with it, so a row
    // must list the bits it wants to keep.
    for (const auto& property : GetParam().m_properties)
    {
        Support(property.first, property.second);
    }
    EXPECT_EQ(GetParam().m_expected, EngineError([&] { m_objects.Prepare(GetParam().m_sql); }));
    EXPECT_EQ(GetParam().m_openTableCalls, m_objects.m_engine.m_openTableCalls);
}

// The unsupported rows are also read-only, so two checks would fail and the expected error shows
// which comes first. The read-only rows that drop or index use a missing table for the same
// reason: without the earlier refusal they would report TableOrViewNotFound. In the last row a and
// A are different names, and since t has only a, the error is an unknown column and not a repeat.
INSTANTIATE_TEST_SUITE_P(
    Statements, AEDdlStatementErrorTest,
    ::testing::Values(
        ErrorCase{"CreateTableUnsupportedOnReadOnlyOverAnExistingTable",
                  "CREATE TABLE t (a INTEGER)",
                  {{CREATE_TABLE, SQL_CT_TABLE_CONSTRAINT}, {READ_ONLY, 1}},
                  "CreateTableNotSupported",
                  0},
        ErrorCase{"DropTableUnsupported",
                  "DROP TABLE t",
                  {{DROP_TABLE, 0}, {READ_ONLY, 1}},
                  "DropTableNotSupported",
                  0},
        ErrorCase{"CreateIndexUnsupported",
                  "CREATE INDEX i ON t (a)",
                  {{DDL_INDEX, SQL_DI_DROP_INDEX}, {READ_ONLY, 1}},
                  "CreateIndexNotSupported",
                  0},
        ErrorCase{"DropIndexUnsupported",
                  "DROP INDEX i ON t",
                  {{DDL_INDEX, SQL_DI_CREATE_INDEX}, {READ_ONLY, 1}},
                  "DropIndexNotSupported",
                  0},
        ErrorCase{"CreateTableReadOnly",
                  "CREATE TABLE nosuch (a INTEGER)",
                  {{READ_ONLY, 1}},
                  "InvalidOpDriverReadOnly|CREATE",
                  0},
        ErrorCase{
            "DropTableReadOnly", "DROP TABLE nosuch", {{READ_ONLY, 1}}, "InvalidOpDriverReadOnly|DROP", 0},
        ErrorCase{"CreateIndexReadOnly",
                  "CREATE INDEX i ON nosuch (a)",
                  {{READ_ONLY, 1}},
                  "InvalidOpDriverReadOnly|CREATE",
                  0},
        ErrorCase{"DropIndexReadOnly",
                  "DROP INDEX i ON nosuch",
                  {{READ_ONLY, 1}},
                  "InvalidOpDriverReadOnly|DROP",
                  0},
        ErrorCase{"ConstraintsUnsupported",
                  "CREATE TABLE u (a INTEGER, PRIMARY KEY (a))",
                  {{CREATE_TABLE, SQL_CT_CREATE_TABLE}},
                  "TableConstraintNotSupported",
                  1},
        // The table exists: its column definitions are not examined.
        ErrorCase{
            "CreateExistingTable", "CREATE TABLE t (a NOSUCHTYPE)", {}, "TableOrViewAlreadyExists|t", 1},
        ErrorCase{"DropMissingTable", "DROP TABLE nosuch", {}, "TableOrViewNotFound|nosuch", 1},
        ErrorCase{"IndexOnMissingTable", "CREATE INDEX i ON nosuch (a)", {}, "TableOrViewNotFound|nosuch", 1},
        ErrorCase{"DropIndexOnMissingTable", "DROP INDEX i ON nosuch", {}, "TableOrViewNotFound|nosuch", 1},
        ErrorCase{
            "UnknownType", "CREATE TABLE u (a NOSUCHTYPE)", {}, "InvalidSqlDataTypeSpecified|NOSUCHTYPE", 1},
        ErrorCase{"TwoColumnsOneName", "CREATE TABLE u (a INTEGER, A INTEGER)", {}, "NonUniqueColRef|A", 1},
        ErrorCase{"ConstraintOnUndefinedColumn",
                  "CREATE TABLE u (a INTEGER, b INTEGER, PRIMARY KEY (nosuch))",
                  {},
                  "ColumnNotFound|nosuch",
                  1},
        ErrorCase{"UniqueOnUndefinedColumn",
                  "CREATE TABLE u (a INTEGER, UNIQUE (a, nosuch))",
                  {},
                  "ColumnNotFound|nosuch",
                  1},
        ErrorCase{"IndexColumnMissing", "CREATE INDEX i ON t (x)", {}, "ColumnNotFound|x", 2},
        // The repeat is reported by the name of the column already in the index.
        ErrorCase{"IndexColumnTwice", "CREATE INDEX i ON t (a, A)", {}, "NonUniqueColRef|a", 2},
        ErrorCase{"IndexColumnOtherCaseWhenCaseSensitive",
                  "CREATE INDEX i ON t (a, A)",
                  {{IDENTIFIER_CASE, SQL_IC_SENSITIVE}},
                  "ColumnNotFound|A",
                  2}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.m_name); });

// Covers three ways to write nullability on plain and interval columns, so that the type's form
// cannot change how NULL and NOT NULL are read.
TEST_F(AEDdlStatementBuilderTest, ColumnDefinitionsKeepOrderNullabilityAndTypeParameters)
{
    std::string sql = "CREATE TABLE u (a INTEGER NOT NULL, b VARCHAR(10) NULL, c "
                      "INTEGER, d INTERVAL DAY NOT NULL, e INTERVAL DAY NULL, f "
                      "INTERVAL DAY TO SECOND(5))";
    // A first run catches any engine error and shows its name in the assertion, where CreateTable
    // would let the exception escape. The statement is then prepared again to get its node.
    std::string error = EngineError([&] { m_objects.Prepare(sql); });
    ASSERT_EQ("nothing thrown", error);
    TableSpecification* newTable = CreateTable(sql);
    ASSERT_NE(nullptr, newTable);
    struct Expected
    {
        const char* m_name;
        short m_sqlType;
        Orvex::DSI::DSINullable m_nullable;
    };
    // A column that says neither NULL nor NOT NULL is reported as unknown, which is kept apart
    // from nullable.
    const std::vector<Expected> expected = {
        {"a", SQL_INTEGER, Orvex::DSI::DSI_NO_NULLS},
        {"b", SQL_VARCHAR, Orvex::DSI::DSI_NULLABLE},
        {"c", SQL_INTEGER, Orvex::DSI::DSI_NULLABLE_UNKNOWN},
        {"d", SQL_INTERVAL_DAY, Orvex::DSI::DSI_NO_NULLS},
        {"e", SQL_INTERVAL_DAY, Orvex::DSI::DSI_NULLABLE},
        {"f", SQL_INTERVAL_DAY_TO_SECOND, Orvex::DSI::DSI_NULLABLE_UNKNOWN}};
    Orvex::DSI::IColumns* columns = newTable->GetColumns();
    // The counts must agree before the loop, which uses the expected positions to ask for columns.
    ASSERT_EQ(expected.size(), columns->GetColumnCount());
    for (std::uint16_t i = 0; i < expected.size(); ++i)
    {
        Orvex::DSI::IColumn* column = columns->GetColumn(i);
        Orvex::Support::orvex_wstring name;
        column->GetName(name);
        EXPECT_EQ(expected[i].m_name, name.GetAsUTF8());
        EXPECT_EQ(expected[i].m_sqlType, column->GetMetadata()->GetSqlType()) << expected[i].m_name;
        EXPECT_EQ(expected[i].m_nullable, column->IsNullable()) << expected[i].m_name;
    }
    // Column 1 is b, whose VARCHAR(10) gives the length 10.
    EXPECT_EQ(10u, columns->GetColumn(1)->GetMetadata()->GetLengthOrIntervalPrecision());
    // Column 5 is f. The 5 in SECOND(5) is read back as the precision, not through the length
    // getter used for b.
    EXPECT_EQ(5, columns->GetColumn(5)->GetMetadata()->GetPrecision());
    // The statement names only u, so the catalog was filled in by the builder.
    EXPECT_EQ("C", newTable->GetCatalog().GetAsUTF8());
    EXPECT_EQ("u", newTable->GetName().GetAsUTF8());
    EXPECT_TRUE(newTable->GetConstraints().empty());
}

// The counterpart of the TwoColumnsOneName row: the same statement is refused under the fixture's
// default identifier case and accepted here.
TEST_F(AEDdlStatementBuilderTest, ColumnNamesDifferingInCaseAreTwoColumnsWhenIdentifiersAreCaseSensitive)
{
    m_objects.m_connection.SetUInt16(IDENTIFIER_CASE, SQL_IC_SENSITIVE);
    TableSpecification* newTable = CreateTable("CREATE TABLE u (a INTEGER, A INTEGER)");
    ASSERT_NE(nullptr, newTable);
    EXPECT_EQ(2, newTable->GetColumns()->GetColumnCount());
}

TEST_F(AEDdlStatementBuilderTest, ConstraintsHoldThePositionsOfTheirColumnsInTheOrderWritten)
{
    // Positions count from 0 in the column list: a is 0, b is 1 and c is 2. The primary key on b
    // therefore holds {1}, and UNIQUE (C, a) holds {2, 0}, in the order written and not sorted. C
    // finds c because case is ignored by default.
    TableSpecification* newTable =
        CreateTable("CREATE TABLE u (a INTEGER, b INTEGER, c INTEGER, PRIMARY KEY (b), UNIQUE (C, a))");
    ASSERT_NE(nullptr, newTable);
    const auto& constraints = newTable->GetConstraints();
    ASSERT_EQ(2u, constraints.size());
    // The type is asserted first because the next line uses the constraint as a primary key
    // without checking the pointer.
    ASSERT_EQ(0, constraints[0]->GetConstraintType());
    EXPECT_EQ((std::vector<std::uint16_t>{1}),
              constraints[0]->GetAsPrimaryKeyConstraint()->GetPrimaryKeyColumns());
    ASSERT_EQ(1, constraints[1]->GetConstraintType());
    EXPECT_EQ((std::vector<std::uint16_t>{2, 0}),
              constraints[1]->GetAsUniqueConstraint()->GetUniqueColumns());
}

TEST_F(AEDdlStatementBuilderTest, ALoneSchemaIsTheCatalogOnAConnectionWithoutSchemas)
{
    m_objects.m_connection.SetText(99, "");
    TableSpecification* newTable = CreateTable("CREATE TABLE s.u (a INTEGER)");
    ASSERT_NE(nullptr, newTable);
    // The single qualifier s takes the catalog's place, so the default C is not filled in.
    EXPECT_EQ("s", newTable->GetCatalog().GetAsUTF8());
    EXPECT_EQ("", newTable->GetSchema().GetAsUTF8());
}

TEST_F(AEDdlStatementBuilderTest, DropTableNamesTheCompletedTable)
{
    AEDropTable* drop = Build<AEDropTable>("DROP TABLE t");
    ASSERT_NE(nullptr, drop);
    EXPECT_EQ("C", drop->GetCatalog().GetAsUTF8());
    EXPECT_EQ("", drop->GetSchema().GetAsUTF8());
    EXPECT_EQ("t", drop->GetTable().GetAsUTF8());
    // One open for reading is enough to learn that the table exists; dropping it does not open it
    // for update.
    EXPECT_EQ(std::vector<DSIExtTableOpenType>{DSIEXT_TABLE_OPEN_READ}, m_objects.m_engine.m_openTypes);
}

TEST_F(AEDdlStatementBuilderTest, CreateIndexTakesTheTableColumnsWithTheirOrders)
{
    // The columns are written in the reverse of their order in t, so the checks below can tell the
    // statement's order from the table's.
    AECreateIndex* index = Build<AECreateIndex>("CREATE UNIQUE INDEX i ON t (b DESC, a)");
    ASSERT_NE(nullptr, index);
    EXPECT_EQ("i", index->GetName().GetAsUTF8());
    EXPECT_TRUE(index->IsUnique());
    EXPECT_EQ("", index->GetType().GetAsUTF8());
    ASSERT_EQ(2u, index->GetColumns().size());
    std::vector<std::string> names;
    std::vector<ColumnSortOrder> orders;
    for (DSIExtIndexColumn column : index->GetColumns())
    {
        Orvex::Support::orvex_wstring name;
        column.GetName(name);
        names.push_back(name.GetAsUTF8());
        orders.push_back(column.GetSortOrder());
    }
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), names);
    // A column without ASC or DESC stays unspecified and is not turned into ascending. The ASC in
    // the second statement below gives SORT_ASCENDING.
    EXPECT_EQ((std::vector<ColumnSortOrder>{SORT_DESCENDING, SORT_UNSPECIFIED}), orders);
    // Existence is asked with a read, then the table is opened to be changed.
    EXPECT_EQ((std::vector<DSIExtTableOpenType>{DSIEXT_TABLE_OPEN_READ, DSIEXT_TABLE_OPEN_UPDATE}),
              m_objects.m_engine.m_openTypes);

    // This Build replaces the executor that the first node came from, so everything about index
    // and the recorded opens is checked above.
    AECreateIndex* plain = Build<AECreateIndex>("CREATE INDEX j ON t (a ASC)");
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(plain->IsUnique());
    EXPECT_EQ(SORT_ASCENDING, plain->GetColumns()[0].GetSortOrder());
}

TEST_F(AEDdlStatementBuilderTest, DropIndexDoesNotAskWhetherTheIndexExists)
{
    // Table t exists but has no such index. The name is carried into the node unchecked, and
    // finding out whether the index exists is not the builder's task.
    AEDropIndex* drop = Build<AEDropIndex>("DROP INDEX nosuch ON t");
    ASSERT_NE(nullptr, drop);
    EXPECT_EQ("nosuch", drop->GetName().GetAsUTF8());
    // The node holds the opened table itself, where the DROP TABLE node is checked only for names.
    EXPECT_FALSE(drop->GetTable().IsNull());
}

} // namespace
