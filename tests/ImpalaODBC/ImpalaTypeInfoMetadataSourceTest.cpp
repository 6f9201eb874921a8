// The Impala types as SQLGetTypeInfo offers them, over a client connected to a scripted server
// whose session protocol decides whether DECIMAL is offered.

#include "ImpalaTestObjects.h"
#include "integration/ScriptedServer.h"

#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaTypeInfoMetadataSource.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "ThriftExtension/TEUtils.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sql.h>

namespace Orvex::ImpalaODBC {
namespace {

// The cell of the tag as text: "NULL", the text, or the number.
std::string Cell(DSI::DSIMetadataSource& in_source, DSI::DSIOutputMetadataColumnTag in_tag, short in_sqlType)
{
    // Metadata and data are built for in_sqlType, not for the tag, so the caller has to pair each
    // tag with the type its column holds. Both factories are reached through s_instance without a
    // check, which is why SetUpTestSuite has to run first. The metadata also outlives the data
    // here, since locals are destroyed in reverse order.
    std::unique_ptr<Support::SqlTypeMetadata> metadata(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            in_sqlType, false, Support::TDWBufferOwnership(0)));
    std::unique_ptr<Support::SqlData> data(
        Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(metadata.get()));
    in_source.GetMetadata(in_tag, data.get(), 0, -1);
    // Asked before the buffer is read, because a NULL cell has no value there to print.
    // UNSIGNED_ATTRIBUTE takes this way for BOOLEAN, TIMESTAMP and STRING.
    if (data->IsNull())
    {
        return "NULL";
    }
    if (SQL_SMALLINT == in_sqlType)
    {
        std::int16_t value;
        // Copying the bytes avoids reading the raw buffer through a cast pointer. The width of
        // value has to match the SQL type: two bytes for SQL_SMALLINT, four for SQL_INTEGER.
        std::memcpy(&value, data->GetBuffer(), sizeof(value));
        return std::to_string(value);
    }
    if (SQL_INTEGER == in_sqlType)
    {
        std::int32_t value;
        std::memcpy(&value, data->GetBuffer(), sizeof(value));
        return std::to_string(value);
    }
    // Whatever is neither SQL_SMALLINT nor SQL_INTEGER ends up here and is decoded as text in the
    // metadata's encoding, so only character types may be passed besides those two.
    return Support::orvex_wstring(static_cast<const unsigned char*>(data->GetBuffer()),
        static_cast<int>(data->GetLength()), metadata->GetEncoding())
        .GetAsUTF8();
}

// Every row in the order the source gives them:
// TYPE_NAME|LOCAL_TYPE_NAME|DATA_TYPE|COLUMN_SIZE|NULLABLE|UNSIGNED_ATTRIBUTE.
std::vector<std::string> Walk(DSI::DSIMetadataSource& in_source)
{
    std::vector<std::string> rows;
    // The source is moved before the first cell is read, so it has to start ahead of its first
    // row. The walk uses the source up: a second one would need a new source.
    while (in_source.Move(DSI::DIR_NEXT, 0))
    {
        // For BIGINT this gives "BIGINT|BIGINT|-5|19|1|0": both names, the code SQL_BIGINT, 19
        // digits, nullable, and signed.
        rows.push_back(Cell(in_source, DSI::DSI_TYPE_NAME_TAG, SQL_WVARCHAR) + "|" +
            Cell(in_source, DSI::DSI_LOCAL_TYPE_NAME_TAG, SQL_WVARCHAR) + "|" +
            Cell(in_source, DSI::DSI_DATA_TYPE_TAG, SQL_SMALLINT) + "|" +
            Cell(in_source, DSI::DSI_COLUMN_SIZE_TAG, SQL_INTEGER) + "|" +
            Cell(in_source, DSI::DSI_NULLABLE_TAG, SQL_SMALLINT) + "|" +
            Cell(in_source, DSI::DSI_UNSIGNED_ATTRIBUTE_TAG, SQL_SMALLINT));
    }
    return rows;
}

// One session with the complete list of rows it has to offer.
struct TypeInfoCase
{
    const char* name;
    // Handed to the scripted server before the connection is made.
    HS2::TProtocolVersion::type protocol;
    // Decides the code of TIMESTAMP: 93 (SQL_TYPE_TIMESTAMP) for ODBC 3, 11 (SQL_TIMESTAMP) for
    // ODBC 2.
    bool isODBC3;
    // Connection settings added to the host and port of the scripted server.
    std::vector<std::pair<std::wstring, std::wstring>> keys;
    std::vector<std::string> rows;
};

// The protocols lie on both sides of the border: V4 and V5 list DECIMAL, V3 has the same rows
// without it. INT and INTEGER are separate rows with the same code 4. The size of STRING follows
// StringColumnLength: 1000 in the second case, 32767 where the key is not given.
const std::vector<TypeInfoCase> TYPE_INFO_CASES = {
    { "DecimalProtocolOdbc3", HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V5, true, {},
        { "BIGINT|BIGINT|-5|19|1|0", "BOOLEAN|BOOLEAN|-7|1|1|NULL", "DECIMAL|DECIMAL|3|38|1|0",
            "DOUBLE|DOUBLE|8|15|1|0", "INT|INT|4|10|1|0", "INTEGER|INTEGER|4|10|1|0", "FLOAT|FLOAT|7|7|1|0",
            "SMALLINT|SMALLINT|5|5|1|0", "TINYINT|TINYINT|-6|3|1|0", "TIMESTAMP|TIMESTAMP|93|29|1|NULL",
            "STRING|STRING|12|32767|1|NULL" } },
    { "FirstDecimalProtocolOdbc2", HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V4, false,
        { { L"StringColumnLength", L"1000" } },
        { "BIGINT|BIGINT|-5|19|1|0", "BOOLEAN|BOOLEAN|-7|1|1|NULL", "DECIMAL|DECIMAL|3|38|1|0",
            "DOUBLE|DOUBLE|8|15|1|0", "INT|INT|4|10|1|0", "INTEGER|INTEGER|4|10|1|0", "FLOAT|FLOAT|7|7|1|0",
            "SMALLINT|SMALLINT|5|5|1|0", "TINYINT|TINYINT|-6|3|1|0", "TIMESTAMP|TIMESTAMP|11|29|1|NULL",
            "STRING|STRING|12|1000|1|NULL" } },
    { "ProtocolWithoutDecimal", HS2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V3, true, {},
        { "BIGINT|BIGINT|-5|19|1|0", "BOOLEAN|BOOLEAN|-7|1|1|NULL", "DOUBLE|DOUBLE|8|15|1|0",
            "INT|INT|4|10|1|0", "INTEGER|INTEGER|4|10|1|0", "FLOAT|FLOAT|7|7|1|0", "SMALLINT|SMALLINT|5|5|1|0",
            "TINYINT|TINYINT|-6|3|1|0", "TIMESTAMP|TIMESTAMP|93|29|1|NULL", "STRING|STRING|12|32767|1|NULL" } },
};

class ImpalaTypeInfoMetadataSourceTest : public testing::TestWithParam<TypeInfoCase>
{
protected:
    // Runs once before the first case, since Cell uses the singletons without creating them.
    static void SetUpTestSuite()
    {
        Support::TypedDataTest::EnsureTypedDataSingletons();
        ThriftExtension::TEUtils::DisableThriftGlobalLogging();
        // Installed only when there is none yet, so a factory already set in this process stays in
        // use.
        if (nullptr == Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance)
        {
            Support::SingletonWrapperT<Support::SqlDataFactory>::SetInstance(new Support::SqlDataFactory());
        }
    }

    void Connect(const TypeInfoCase& in_case)
    {
        // Has to come before Connect, because the session takes its protocol from the server while
        // it is being opened.
        m_server.Handler().m_protocolVersion = in_case.protocol;
        std::vector<std::pair<std::wstring, std::wstring>> keys{ { L"Host", L"127.0.0.1" },
            { L"Port", std::to_wstring(m_server.Port()) } };
        // Settings assigns the entries in order, so a case that repeated L"Host" or L"Port" would
        // replace the value given above.
        keys.insert(keys.end(), in_case.keys.begin(), in_case.keys.end());
        m_objects.m_connection.Connect(ImpalaODBC::Test::Settings(keys));
    }

    // Declared before m_objects and therefore destroyed after it: the server is still there while
    // the connection is torn down.
    IntegrationTest::ScriptedServer m_server;
    ImpalaODBC::Test::ImpalaObjects m_objects;
};

TEST_P(ImpalaTypeInfoMetadataSourceTest, OffersTheImpalaTypes)
{
    Connect(GetParam());
    // The source works over the connection's client, so Connect comes first. The empty restriction
    // map asks for the types without narrowing them.
    ImpalaTypeInfoMetadataSource source(*m_objects.m_connection.GetClient(), m_objects.m_connection.GetSettings(),
        DSI::DSIMetadataRestrictionMap(), *m_objects.m_connection.GetLog(), GetParam().isODBC3);
    // Whole vectors are compared, so a missing, additional or moved row fails as well as a wrong
    // cell.
    EXPECT_EQ(GetParam().rows, Walk(source));
}

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(ImpalaTypeInfo, ImpalaTypeInfoMetadataSourceTest, testing::ValuesIn(TYPE_INFO_CASES),
    [](const testing::TestParamInfo<TypeInfoCase>& in_info) { return std::string(in_info.param.name); });

} // namespace
} // namespace Orvex::ImpalaODBC
