// The engine path through the driver's exports: a value sent at execution in pieces with
// SQLPutData reaches the statement text the server receives.
#include "integration/OdbcStatementSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex::IntegrationTest {
namespace {

TEST(DriverEngineOdbcTest, DataAtExecutionPiecesReachTheSentText)
{
    // With UseNativeQuery=0 the statement goes through the engine, which rewrites it; the text
    // checked at the end differs from the one prepared.
    OdbcSession session({}, "UseNativeQuery=0;");
    ASSERT_TRUE(session.Ok(SQLPrepare(session.Statement(),
        OdbcSession::Text("INSERT INTO greetings VALUES (?, 'Test', ?)"), SQL_NTS)));
    // Bound by address and read at execution, so these variables must outlive SQLExecute.
    SQLINTEGER id = 40;
    SQLLEN idLength = 0;
    SQLLEN atExecution = SQL_DATA_AT_EXEC;
    ASSERT_TRUE(session.Ok(SQLBindParameter(session.Statement(), 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
        &id, 0, &idLength)));
    // The value pointer is no address here but a token, which SQLParamData hands back to say which
    // parameter wants data.
    ASSERT_TRUE(session.Ok(SQLBindParameter(session.Statement(), 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 40, 0,
        reinterpret_cast<SQLPOINTER>(2), 0, &atExecution)));
    ASSERT_EQ(SQL_NEED_DATA, SQLExecute(session.Statement()));
    SQLPOINTER token = nullptr;
    ASSERT_EQ(SQL_NEED_DATA, SQLParamData(session.Statement(), &token));
    EXPECT_EQ(reinterpret_cast<SQLPOINTER>(2), token);
    for (const std::string piece : { "first ", "second" })
    {
        // A modifiable copy, as SQLPutData takes a non-const pointer.
        std::string bytes = piece;
        ASSERT_TRUE(session.Ok(SQLPutData(session.Statement(), &bytes[0], static_cast<SQLLEN>(bytes.size()))));
    }
    // The second SQLParamData ends the value and runs the statement.
    ASSERT_TRUE(session.Ok(SQLParamData(session.Statement(), &token)));
    const std::string sent = "ExecuteStatement\tINSERT INTO `default`.`greetings` VALUES(CAST(40 AS INT), 'Test', "
                             "CAST('first second' AS STRING) )";
    const std::vector<std::string> calls = session.Server().Calls();
    // The pieces arrive joined in order, in one statement sent once.
    EXPECT_EQ(1, std::count(calls.begin(), calls.end(), sent));
}

} // namespace
} // namespace Orvex::IntegrationTest
