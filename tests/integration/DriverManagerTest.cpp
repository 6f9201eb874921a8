// The driver reached the way applications reach it: through unixODBC, loaded
// at run time so that the driver manager's SQL* are not shadowed by the
// layers this test program links.
#include "ChildServer.h"

#include <sql.h>
#include <sqlext.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace Orvex::IntegrationTest
{
namespace
{
// Gives a test its own ODBC configuration in a temporary directory, points the environment at it
// and loads the driver manager. The environment belongs to the whole process, so two of these must
// not overlap. Function pointers from Get are valid only while the object lives.
class DriverManager
{
public:
    explicit DriverManager(const std::string& odbcIni = "")
    {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/orvex-dm-it-XXXXXX";
        m_directory = mkdtemp(pattern);
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the library is opened. The section name is what DRIVER={OrvexTest} and
        // Driver=OrvexTest refer to.
        std::ofstream(m_directory + "/odbcinst.ini")
            << "[OrvexTest]\nDriver=" << ORVEX_DRIVER_PATH << "\n";
        std::ofstream(m_directory + "/odbc.ini") << odbcIni;
        // This program opens the driver manager privately, so its installer
        // library is not in the global scope: the driver is told where it is,
        // and where its message files are.
        std::ofstream(m_directory + "/orvex.ini") << "[Driver]\nODBCInstLib=libodbcinst.so.2\nERRORMESSAGESPATH="
                                                  << ORVEX_SOURCE_DIR << "/Messages\n";
        // unixODBC looks for odbcinst.ini in the directory named by ODBCSYSINI and for data
        // sources in the file named by ODBCINI. Setting both before loading keeps the machine's
        // own configuration out of the test.
        Save("ODBCSYSINI", m_directory);
        Save("ODBCINI", m_directory + "/odbc.ini");
        Save("ORVEXINI", m_directory + "/orvex.ini");
        // RTLD_LOCAL keeps the library's SQL* names out of the global scope, and RTLD_NOW makes an
        // unresolved symbol fail here instead of at the first call. The result may be null, which
        // each test checks before using Get.
        m_library = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
    }

    ~DriverManager()
    {
        for (const auto& [name, value] : m_saved)
        {
            // The flag separates a variable that was set, perhaps to nothing, from one that did
            // not exist and has to be removed again.
            if (value.first)
            {
                setenv(name.c_str(), value.second.c_str(), 1);
            }
            else
            {
                unsetenv(name.c_str());
            }
        }
        // The destructor also runs after a failed dlopen, and dlclose must not be given a null
        // handle.
        if (nullptr != m_library)
        {
            dlclose(m_library);
        }
        std::remove((m_directory + "/odbcinst.ini").c_str());
        std::remove((m_directory + "/odbc.ini").c_str());
        std::remove((m_directory + "/orvex.ini").c_str());
        // rmdir removes empty directories only, so the three files have to go first.
        rmdir(m_directory.c_str());
    }

    // dlsym returns an untyped address, or null for an unknown name. Nothing checks that Function
    // matches the real signature, so the caller has to pick the right type.
    template <typename Function>
    Function Get(const char* name)
    {
        return reinterpret_cast<Function>(dlsym(m_library, name));
    }

    void* m_library = nullptr;

private:
    // Sets a variable for this test, keeping what the other tests see.
    void Save(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv. Save each name once: a second call would record the test's own value as the
        // one to restore.
        m_saved[name] = {nullptr != old, (nullptr != old) ? old : ""};
        setenv(name.c_str(), value.c_str(), 1);
    }

    std::string m_directory;
    // For each variable, whether it existed before and the text it had.
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};

// These types must agree with the prototypes in sql.h and sqlext.h, since the looked-up addresses
// are called through them.
typedef SQLRETURN (*AllocHandleFn)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
typedef SQLRETURN (*FreeHandleFn)(SQLSMALLINT, SQLHANDLE);
typedef SQLRETURN (*SetEnvAttrFn)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
typedef SQLRETURN (*DriverConnectFn)(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT);
typedef SQLRETURN (*GetInfoFn)(SQLHDBC, SQLUSMALLINT, SQLPOINTER, SQLSMALLINT, SQLSMALLINT*);
typedef SQLRETURN (*DisconnectFn)(SQLHDBC);
typedef SQLRETURN (*NumResultColsFn)(SQLHSTMT, SQLSMALLINT*);
typedef SQLRETURN (*GetDiagRecFn)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*);
}

TEST(DriverManagerTest, ConnectsThroughTheDriverManager)
{
    // Declared before the manager and so destroyed after it: the server is still there while the
    // driver library is being unloaded.
    ChildServer server;
    DriverManager manager;
    ASSERT_NE(nullptr, manager.m_library) << dlerror();
    auto allocHandle = manager.Get<AllocHandleFn>("SQLAllocHandle");
    auto freeHandle = manager.Get<FreeHandleFn>("SQLFreeHandle");
    auto setEnvAttr = manager.Get<SetEnvAttrFn>("SQLSetEnvAttr");
    auto driverConnect = manager.Get<DriverConnectFn>("SQLDriverConnect");
    auto getInfo = manager.Get<GetInfoFn>("SQLGetInfo");
    auto disconnect = manager.Get<DisconnectFn>("SQLDisconnect");
    auto getDiagRec = manager.Get<GetDiagRecFn>("SQLGetDiagRec");

    SQLHENV environment = nullptr;
    SQLHDBC connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_ENV, nullptr, &environment));
    // The version is an integer carried in the pointer argument. It has to be set before a
    // connection handle is allocated, or the driver manager refuses the allocation with a sequence
    // error.
    ASSERT_EQ(SQL_SUCCESS, setEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_DBC, environment, &connection));

    std::string text = "DRIVER={OrvexTest};Host=127.0.0.1;Port=" + std::to_string(server.Port());
    SQLCHAR out[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = driverConnect(
        connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out, sizeof(out), &outLength, SQL_DRIVER_NOPROMPT);
    // Five characters of SQLSTATE and the terminating zero.
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    // The record is fetched before the ASSERT, which leaves the test at once, so that the failure
    // message can show the driver's reason.
    if (!SQL_SUCCEEDED(rc))
    {
        getDiagRec(SQL_HANDLE_DBC, connection, 1, state, &native, message, sizeof(message), nullptr);
    }
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << state << " " << message;
    // The completed connection string was written back, so its length must be above zero.
    EXPECT_LT(0, outLength);

    char driverName[256] = {};
    ASSERT_EQ(SQL_SUCCESS, getInfo(connection, SQL_DRIVER_NAME, driverName, sizeof(driverName), nullptr));
    EXPECT_NE(0, driverName[0]);

    // ODBC requires this order: disconnect, then free the connection, then the environment it was
    // allocated from.
    EXPECT_EQ(SQL_SUCCESS, disconnect(connection));
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_ENV, environment));
}

TEST(DriverManagerTest, AnUnreachableServerGivesTheDriversDiagnostic)
{
    DriverManager manager;
    ASSERT_NE(nullptr, manager.m_library) << dlerror();
    auto allocHandle = manager.Get<AllocHandleFn>("SQLAllocHandle");
    auto freeHandle = manager.Get<FreeHandleFn>("SQLFreeHandle");
    auto setEnvAttr = manager.Get<SetEnvAttrFn>("SQLSetEnvAttr");
    auto driverConnect = manager.Get<DriverConnectFn>("SQLDriverConnect");
    auto getDiagRec = manager.Get<GetDiagRecFn>("SQLGetDiagRec");
    SQLHENV environment = nullptr;
    SQLHDBC connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_ENV, nullptr, &environment));
    ASSERT_EQ(SQL_SUCCESS, setEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_DBC, environment, &connection));
    // Port 1 is used as one where no server is expected to listen, so the connection attempt
    // itself fails.
    std::string connect = "DRIVER={OrvexTest};Host=127.0.0.1;Port=1";
    EXPECT_EQ(SQL_ERROR,
        driverConnect(connection, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    ASSERT_EQ(SQL_SUCCESS, getDiagRec(SQL_HANDLE_DBC, connection, 1, state, &native, message, sizeof(message), nullptr));
    // The driver's own record, not one of the driver manager's.
    const std::string text(reinterpret_cast<char*>(message));
    EXPECT_FALSE(text.empty());
    // The driver manager puts its own name into the messages it raises, and states beginning with
    // IM are its own too, such as IM002 for an unknown data source. Finding neither shows that the
    // driver was loaded and reported the failure itself.
    EXPECT_EQ(std::string::npos, text.find("Driver Manager")) << text;
    EXPECT_NE("IM", std::string(reinterpret_cast<char*>(state), 2)) << state;
    // The connection was never opened, so the handle is freed without a disconnect.
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_ENV, environment));
}

// A data source named in odbc.ini reaches the server, and a statement call
// reaches the driver's statement (which has nothing prepared yet).
TEST(DriverManagerTest, ConnectsThroughADataSourceName)
{
    ChildServer server;
    // The server has to be running first, because its port is written into the data source.
    // Driver=OrvexTest leads on to the section in odbcinst.ini that holds the library path.
    DriverManager manager("[OrvexDSN]\nDriver=OrvexTest\nHost=127.0.0.1\nPort=" + std::to_string(server.Port()) + "\n");
    ASSERT_NE(nullptr, manager.m_library) << dlerror();
    auto allocHandle = manager.Get<AllocHandleFn>("SQLAllocHandle");
    auto freeHandle = manager.Get<FreeHandleFn>("SQLFreeHandle");
    auto setEnvAttr = manager.Get<SetEnvAttrFn>("SQLSetEnvAttr");
    auto driverConnect = manager.Get<DriverConnectFn>("SQLDriverConnect");
    auto numResultCols = manager.Get<NumResultColsFn>("SQLNumResultCols");
    auto disconnect = manager.Get<DisconnectFn>("SQLDisconnect");
    auto getDiagRec = manager.Get<GetDiagRecFn>("SQLGetDiagRec");

    SQLHENV environment = nullptr;
    SQLHDBC connection = nullptr;
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_ENV, nullptr, &environment));
    ASSERT_EQ(SQL_SUCCESS, setEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0));
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_DBC, environment, &connection));

    // Host and port are left out here, so they can come only from the data source.
    std::string text = "DSN=OrvexDSN";
    SQLCHAR state[6] = {};
    SQLCHAR message[512] = {};
    SQLINTEGER native = 0;
    const SQLRETURN rc = driverConnect(
        connection, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc))
    {
        getDiagRec(SQL_HANDLE_DBC, connection, 1, state, &native, message, sizeof(message), nullptr);
    }
    ASSERT_TRUE(SQL_SUCCEEDED(rc)) << state << " " << message;

    SQLHSTMT statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, allocHandle(SQL_HANDLE_STMT, connection, &statement));
    SQLSMALLINT columns = -1;
    EXPECT_EQ(SQL_ERROR, numResultCols(statement, &columns));
    ASSERT_TRUE(SQL_SUCCEEDED(getDiagRec(SQL_HANDLE_STMT, statement, 1, state, &native, message, sizeof(message), nullptr)));
    // HY010 is the ODBC state for a function sequence error: the column count was asked for before
    // any statement was prepared.
    EXPECT_STREQ("HY010", reinterpret_cast<const char*>(state)) << message;

    // The statement goes before the disconnect, as disconnecting would free it and leave this
    // handle invalid.
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_STMT, statement));
    EXPECT_EQ(SQL_SUCCESS, disconnect(connection));
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_DBC, connection));
    EXPECT_EQ(SQL_SUCCESS, freeHandle(SQL_HANDLE_ENV, environment));
}

} // namespace Orvex::IntegrationTest
