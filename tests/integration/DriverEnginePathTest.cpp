// Statements prepared by the SQL engine and sent as the generator writes them, against
// hs2server's call log: one text per parameter set (one for all the sets of an
// INSERT ... VALUES), statuses on exactly the sets that ran, pushed values in the text,
// the prepare fallback's texts, and what is never sent.
#include "ImpalaODBC/GeneratorTestSupport.h"
#include "integration/NativeStatementSupport.h"

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include <set>

namespace Orvex::IntegrationTest {
namespace {

using ImpalaODBC::Test::ValueSets;
using ImpalaODBC::Test::ValueSource;
using Statuses = std::map<std::uint32_t, DSI::DSIParamSetStatus>;

// Every ExecuteStatement text the server received, in order.
std::vector<std::string> ExecutedTexts(NativeSession& in_session)
{
    const std::string prefix = "ExecuteStatement\t";
    std::vector<std::string> texts;
    for (const std::string& call : in_session.Server().Calls())
    {
        if (0 == call.rfind(prefix, 0))
        {
            texts.push_back(call.substr(prefix.size()));
        }
    }
    return texts;
}

// The texts sent from the given position on, without the session's own bookkeeping.
std::vector<std::string> TextsSince(NativeSession& in_session, std::size_t in_from)
{
    const std::vector<std::string> all = ExecutedTexts(in_session);
    std::vector<std::string> texts;
    for (std::size_t i = in_from; i < all.size(); ++i)
    {
        if ((0 != all[i].rfind("SHOW DATABASES", 0)) && (0 != all[i].rfind("DESCRIBE ", 0)))
        {
            texts.push_back(all[i]);
        }
    }
    return texts;
}

ValueSource Integer(std::int32_t in_value)
{
    return ValueSource::Of<std::int32_t>(SQL_INTEGER, in_value);
}

StatusRecorder ExecuteSets(DSI::IQueryExecutor& io_executor, ValueSets& io_inputs)
{
    ParameterSets outputs(io_inputs.GetParameterSetCount());
    StatusRecorder statuses;
    io_executor.Execute(nullptr, &io_inputs, &outputs, &statuses);
    return statuses;
}

std::int64_t CountRows(NativeSession& io_session, const std::string& in_where)
{
    std::unique_ptr<DSI::IQueryExecutor> count = io_session.Prepare("SELECT count(*) FROM greetings WHERE " + in_where);
    Execute(*count);
    DSI::IResult& result = CurrentResult(*count);
    if (!result.Move(DSI::DIR_NEXT, 0))
    {
        throw std::runtime_error("no count");
    }
    return FirstInteger(result);
}

struct SetsCase
{
    const char* name;
    std::string sql;
    std::set<std::uint32_t> ignored;
    std::vector<std::string> texts;
    Statuses statuses;
};

void PrintTo(const SetsCase& in_case, std::ostream* out)
{
    *out << in_case.name;
}

class DriverEngineSetsTest : public testing::TestWithParam<SetsCase>
{
};

// Sets 1 to 3 carry 1, 2 and 3; an ignored set is neither sent nor marked.
TEST_P(DriverEngineSetsTest, EachSetRunsOnceAndOnlyTheSetsThatRanAreMarked)
{
    const SetsCase& c = GetParam();
    NativeSession session({}, {});
    std::unique_ptr<DSI::IQueryExecutor> executor = session.Prepare(c.sql);
    const std::size_t before = ExecutedTexts(session).size();
    ValueSets inputs({ { Integer(1) }, { Integer(2) }, { Integer(3) } }, c.ignored);
    const StatusRecorder statuses = ExecuteSets(*executor, inputs);
    EXPECT_EQ(c.texts, TextsSince(session, before));
    EXPECT_EQ(c.statuses, statuses.m_statuses);
    EXPECT_EQ(static_cast<std::int64_t>(c.statuses.size()), CountRows(session, "id > 10"));
}

const std::string VALUES_SQL = "INSERT INTO greetings VALUES (? + 10, 'Test', 'Hi')";
const std::string SELECT_SQL = "INSERT INTO greetings SELECT id + 10, language, greeting FROM greetings WHERE id = ?";

std::string SelectText(int in_id)
{
    return "INSERT INTO `default`.`greetings` SELECT (`id`+10) AS `EXPR_1` , `language`, `greeting` FROM "
           "`default`.`greetings` `greetings`  WHERE (`id`=CAST(" +
        std::to_string(in_id) + " AS INT)) ";
}

INSTANTIATE_TEST_SUITE_P(Inserts, DriverEngineSetsTest,
    testing::Values(
        SetsCase{ "ValuesAllSets", VALUES_SQL, {},
            { "INSERT INTO `default`.`greetings` VALUES((CAST(1 AS INT)+10), 'Test', 'Hi' ),((CAST(2 AS INT)+10), "
              "'Test', 'Hi' ),((CAST(3 AS INT)+10), 'Test', 'Hi' )" },
            { { 1, DSI::DSI_PARAM_SUCCESS }, { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "ValuesFirstIgnored", VALUES_SQL, { 1 },
            { "INSERT INTO `default`.`greetings` VALUES((CAST(2 AS INT)+10), 'Test', 'Hi' ),((CAST(3 AS INT)+10), "
              "'Test', 'Hi' )" },
            { { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "SelectAllSets", SELECT_SQL, {}, { SelectText(1), SelectText(2), SelectText(3) },
            { { 1, DSI::DSI_PARAM_SUCCESS }, { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "SelectFirstIgnored", SELECT_SQL, { 1 }, { SelectText(2), SelectText(3) },
            { { 2, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } },
        SetsCase{ "SelectMiddleIgnored", SELECT_SQL, { 2 }, { SelectText(1), SelectText(3) },
            { { 1, DSI::DSI_PARAM_SUCCESS }, { 3, DSI::DSI_PARAM_SUCCESS } } }),
    [](const testing::TestParamInfo<SetsCase>& in_info) { return std::string(in_info.param.name); });

} // namespace
} // namespace Orvex::IntegrationTest
