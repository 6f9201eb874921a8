// Connections made the way applications make them: through unixODBC, by the
// shipped data source and by connection strings, narrow and wide.
#include "ManagerEnvironment.h"
#include "OdbcHandles.h"
#include "ServerSuite.h"
#include "WideText.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvex::ManagerTest {
namespace {

// A loopback port that was free a moment ago and has no listener.
int UnusedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if ((0 == bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address))) &&
        (0 == getsockname(s, reinterpret_cast<sockaddr*>(&address), &length)))
    {
        port = ntohs(address.sin_port);
    }
    close(s);
    return port;
}

class ConnectThroughManagerTest : public ServerSuite
{
protected:
    static void SetUpTestSuite()
    {
        StartServer();
        ManagerEnvironment::WriteDataSources(ShippedDataSource(Server().Port()));
    }

    static std::size_t Sessions() { return IntegrationTest::Count(Server().Calls(), "OpenSession\tclient_protocol=4"); }
};

struct ConnectCase
{
    std::string name;
    bool byDataSource;  // SQLConnect with the name, else SQLDriverConnect with the text
    std::string text;   // empty for the suite's connection string
};

class ConnectWaysTest : public ConnectThroughManagerTest, public testing::WithParamInterface<ConnectCase>
{
};

TEST_P(ConnectWaysTest, OpensASessionAndAnswersAsTheDriver)
{
    const ConnectCase& c = GetParam();
    const std::size_t before = Sessions();
    OdbcConnection connection;
    const std::string text = c.text.empty() ? ConnectionString() : c.text;
    ASSERT_DBC_OK(connection.Handle(), c.byDataSource ? connection.Connect(text) : connection.DriverConnect(text));
    EXPECT_EQ(before + 1, Sessions());

    char name[256] = {};
    EXPECT_DBC_OK(connection.Handle(), SQLGetInfo(connection.Handle(), SQL_DRIVER_NAME, name, sizeof(name), nullptr));
    EXPECT_STREQ("Orvex Impala ODBC Driver", name);
    char dataSource[256] = {};
    EXPECT_DBC_OK(connection.Handle(),
        SQLGetInfo(connection.Handle(), SQL_DATA_SOURCE_NAME, dataSource, sizeof(dataSource), nullptr));
    EXPECT_EQ(c.byDataSource || (0 == text.rfind("DSN=", 0)) ? DATA_SOURCE_NAME : "", std::string(dataSource));
}

const std::vector<ConnectCase> CONNECT_CASES = {
    { "ShippedDataSource", true, DATA_SOURCE_NAME },
    { "DataSourceInAConnectionString", false, std::string("DSN=") + DATA_SOURCE_NAME },
    { "DriverAndAddress", false, "" },
};

INSTANTIATE_TEST_SUITE_P(Ways, ConnectWaysTest, testing::ValuesIn(CONNECT_CASES),
    [](const testing::TestParamInfo<ConnectCase>& info) { return info.param.name; });

// The wide call with unixODBC's UTF-16 SQLWCHAR: the driver takes the text and
// writes its answers in the same encoding, by the shipped DriverManagerEncoding.
TEST_F(ConnectThroughManagerTest, WideCallsSpeakUtf16)
{
    OdbcConnection connection;
    WideString text = ToWide(ConnectionString());
    SQLWCHAR completed[1024] = {};
    SQLSMALLINT length = 0;
    ASSERT_DBC_OK(connection.Handle(), SQLDriverConnectW(connection.Handle(), nullptr, text.data(), SQL_NTS, completed,
                                           1024, &length, SQL_DRIVER_NOPROMPT));
    connection.Track(SQL_SUCCESS);
    const std::string answer = ToUtf8(completed, static_cast<std::size_t>(length));
    EXPECT_NE(std::string::npos, answer.find("PORT=" + std::to_string(Server().Port()))) << answer;

    SQLWCHAR name[128] = {};
    SQLSMALLINT bytes = 0;
    EXPECT_DBC_OK(connection.Handle(), SQLGetInfoW(connection.Handle(), SQL_DRIVER_NAME, name, sizeof(name), &bytes));
    EXPECT_EQ("Orvex Impala ODBC Driver", ToUtf8(name, static_cast<std::size_t>(bytes) / sizeof(SQLWCHAR)));
}

// Nothing listens: the record is the driver's own, not one of the driver manager's.
TEST_F(ConnectThroughManagerTest, AnUnreachableServerGivesTheDriversDiagnostic)
{
    OdbcConnection connection;
    const std::string text =
        std::string("DRIVER={") + DRIVER_NAME + "};Host=127.0.0.1;Port=" + std::to_string(UnusedPort());
    EXPECT_EQ(SQL_ERROR, connection.DriverConnect(text));
    const std::string records = Diagnostics(SQL_HANDLE_DBC, connection.Handle());
    EXPECT_EQ("HY000", FirstState(SQL_HANDLE_DBC, connection.Handle())) << records;
    EXPECT_NE(std::string::npos, records.find("[Orvex][ImpalaODBC]")) << records;
    EXPECT_NE(std::string::npos, records.find("Connection refused")) << records;
}

} // namespace
} // namespace Orvex::ManagerTest
