/*
 * Tests how the driver's client turns a server's description of result columns into column
 * metadata, and that a failed reading closes the operation it began. Each test scripts the
 * handler's answer, drives the client over a loopback connection, then looks at the columns made,
 * the error key or the list of closed statements. The handler's columns are read when the client
 * asks for metadata, so a test must set them before that call.
 */
#include "integration/DriverTestSupport.h"
#include "integration/ScriptedServer.h"

#include "DSI/DSIResultSetColumns.h"
#include "DSI/IColumn.h"
#include "DSI/IDataEngine.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IStatement.h"
#include "ImpalaODBC/ImpalaExecutionContext.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sql.h>

namespace Orvex::IntegrationTest {
namespace {

// A column description with one primitive type entry. The qualifiers go into a map by name as
// 32-bit integers; with none given, the entry goes out without its qualifier part.
HS2::TColumnDesc Column(const std::string& in_name, HS2::TTypeId::type in_type,
    const std::vector<std::pair<std::string, int>>& in_qualifiers = {})
{
    HS2::TPrimitiveTypeEntry primitive;
    primitive.__set_type(in_type);
    for (const auto& qualifier : in_qualifiers)
    {
        HS2::TTypeQualifierValue value;
        value.__set_i32Value(qualifier.second);
        primitive.typeQualifiers.qualifiers[qualifier.first] = value;
        // The map is filled in place and not through a setter, so the optional field must be
        // marked by hand, or Thrift would leave it out of the answer.
        primitive.__isset.typeQualifiers = true;
    }
    HS2::TTypeEntry entry;
    entry.__set_primitiveEntry(primitive);
    HS2::TColumnDesc column;
    column.columnName = in_name;
    column.typeDesc.types.push_back(entry);
    return column;
}

class ScriptedMetadataTest : public testing::Test
{
protected:
    // Runs after the server member is built, so the port it listens on is already known.
    void SetUp() override
    {
        EnsureSingletons();
        m_objects.m_connection.Connect(ImpalaODBC::Test::Settings(
            { { L"Host", L"127.0.0.1" }, { L"Port", std::to_wstring(m_server.Port()) } }));
    }

    // The result columns the client makes of the server's metadata answer.
    void Describe(DSI::DSIResultSetColumns& out_columns)
    {
        ImpalaODBC::ImpalaExecutionContext context;
        // The statement's text does not matter to the handler, but it must run first: the metadata
        // call works on the same context.
        m_objects.m_connection.GetClient()->ExecuteStatement("SELECT x", context);
        m_objects.m_connection.GetClient()->GetResultSetMetadata(context, out_columns);
    }

    // Declared before the objects and so destroyed after them: the server still runs while the
    // connection goes.
    ScriptedServer m_server;
    ImpalaODBC::Test::ImpalaObjects m_objects;
};

// A DECIMAL column without qualifiers is DECIMAL(38,10); a qualifier given alone replaces
// only its own part.
TEST_F(ScriptedMetadataTest, DecimalQualifiersDefaultTo38And10)
{
    m_server.Handler().m_columns = { Column("bare", HS2::TTypeId::DECIMAL_TYPE),
        Column("precise", HS2::TTypeId::DECIMAL_TYPE, { { "precision", 12 } }),
        Column("both", HS2::TTypeId::DECIMAL_TYPE, { { "precision", 10 }, { "scale", 2 } }),
        Column("udt", HS2::TTypeId::USER_DEFINED_TYPE) };
    DSI::DSIResultSetColumns columns;
    Describe(columns);
    // Fatal, because the checks below reach into columns 0 to 3.
    ASSERT_EQ(4u, columns.GetColumnCount());
    const auto type = [&](std::uint16_t in_column) { return columns.GetColumn(in_column)->GetMetadata(); };
    EXPECT_EQ(38, type(0)->GetPrecision());
    EXPECT_EQ(10, type(0)->GetScale());
    EXPECT_EQ(12, type(1)->GetPrecision());
    EXPECT_EQ(10, type(1)->GetScale());
    EXPECT_EQ(10, type(2)->GetPrecision());
    EXPECT_EQ(2, type(2)->GetScale());
    // Unlike the types in the next tests, a user-defined type is not refused but read as text.
    EXPECT_EQ(SQL_VARCHAR, type(3)->GetSqlType());
}

TEST_F(ScriptedMetadataTest, UnsupportedOrMissingTypesFail)
{
    m_server.Handler().m_columns = { Column("b", HS2::TTypeId::BINARY_TYPE) };
    DSI::DSIResultSetColumns binary;
    // The second part of the key is the type's number in the Thrift enum, where BINARY_TYPE is 9.
    EXPECT_EQ((std::vector<std::string>{ "ImpalaUnsupportedType", "9" }), ErrorKeyOf([&] { Describe(binary); }));

    HS2::TColumnDesc untyped;
    untyped.columnName = "u";
    m_server.Handler().m_columns = { untyped };
    DSI::DSIResultSetColumns none;
    EXPECT_EQ("ImpalaUnsupportedType", ErrorKeyOf([&] { Describe(none); }).at(0));
}

// A column described by a complex type entry, not a primitive one, is not read as the
// primitive entry's default type (BOOLEAN).
TEST_F(ScriptedMetadataTest, AComplexTypeEntryIsUnsupported)
{
    HS2::TArrayTypeEntry array;
    // The pointer is an index into the column's list of types. No entry 1 is added, as the column
    // is expected to be refused on its first entry.
    array.__set_objectTypePtr(1);
    HS2::TTypeEntry entry;
    entry.__set_arrayEntry(array);
    HS2::TColumnDesc column;
    column.columnName = "a";
    column.typeDesc.types.push_back(entry);
    m_server.Handler().m_columns = { column };
    DSI::DSIResultSetColumns columns;
    EXPECT_EQ("ImpalaUnsupportedType", ErrorKeyOf([&] { Describe(columns); }).at(0));
}

// A table list whose row lacks its value fails the call, and the SHOW TABLES does not
// stay open on the server.
TEST_F(ScriptedMetadataTest, AMalformedTableListClosesItsOperation)
{
    std::vector<std::string> names;
    EXPECT_ANY_THROW(m_objects.m_connection.GetClient()->GetTableNames("sales", names));
    const std::vector<std::string> closed = m_server.Handler().Closed();
    // Other closed operations are recorded under their own text and do not count here; exactly 1
    // also rules out a second close.
    EXPECT_EQ(1, std::count(closed.begin(), closed.end(), "SHOW TABLES"));
}

// The columns are read after the statement ran: when they cannot be read, the operation
// must not stay open on the server.
TEST_F(ScriptedMetadataTest, UnreadableColumnsCloseTheOperation)
{
    // SetUp connected without UseNativeQuery, which is a connection setting, so the test connects
    // again with it.
    m_objects.m_connection.Disconnect();
    m_objects.m_connection.Connect(ImpalaODBC::Test::Settings({ { L"Host", L"127.0.0.1" },
        { L"Port", std::to_wstring(m_server.Port()) }, { L"UseNativeQuery", L"1" } }));
    HS2::TColumnDesc untyped;
    untyped.columnName = "u";
    m_server.Handler().m_columns = { untyped };
    std::unique_ptr<DSI::IStatement> statement(m_objects.m_connection.CreateStatement());
    std::unique_ptr<DSI::IDataEngine> engine(statement->CreateDataEngine());
    EXPECT_EQ("ImpalaUnsupportedType",
        ErrorKeyOf([&] { delete engine->Prepare(Support::orvex_wstring(L"SELECT u")); }).at(0));
    // Read while the engine and the statement are still alive, so the close must come from the
    // failed Prepare and not from their destructors.
    const std::vector<std::string> closed = m_server.Handler().Closed();
    EXPECT_EQ(1, std::count(closed.begin(), closed.end(), "SELECT u"));
}

} // namespace
} // namespace Orvex::IntegrationTest
