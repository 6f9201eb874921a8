// The shipped texts of the SQL engine show what an error is about: loaded through the
// real message files, the parameters a raiser passes land in the sentence, in the order
// the raiser gives them.

#include "DSI/DSIMessageSource.h"
#include "DSI/MessageTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::DSI::Test::MessageTestEnvironment;

namespace
{
    const std::int32_t SQL_ENGINE_COMPONENT = 4;

    struct ShippedCase
    {
        const char* key;
        std::vector<std::string> params;
        std::int32_t nativeErrorCode;
        const char* text;
    };

    const std::vector<ShippedCase> SHIPPED_CASES = {
        { "ColumnNotFound", { "T.PRICE" }, 4105, "[Orvex][SQLEngine] (4105) Column not found: T.PRICE." },
        { "TableOrViewNotFound", { "CAT.SCH.ORDERS" }, 4102,
            "[Orvex][SQLEngine] (4102) Table or view not found: CAT.SCH.ORDERS." },
        // Counts: values supplied first, target columns second.
        { "InvalidNumberInsertValues", { "3", "2" }, 4005,
            "[Orvex][SQLEngine] (4005) The INSERT statement supplies 3 values for 2 target columns." },
        // The raiser passes the target type first; the sentence names the source first.
        { "IncompatibleInsertType", { "INTEGER", "DATE" }, 4020,
            "[Orvex][SQLEngine] (4020) A value of type DATE cannot be inserted into a column of type INTEGER." },
        { "CorrelationSpecInvalidNumColumns", { "X", "4", "2" }, 4100,
            "[Orvex][SQLEngine] (4100) The correlation name X gives 2 column names for a table of 4 columns." },
        { "InvalidSqlDataType", { "BLOB", "ETree/ETSort", "88" }, 4124,
            "[Orvex][SQLEngine] (4124) Invalid SQL data type BLOB in ETree/ETSort at line 88." },
        // The LIKE predicate passes the refused escape as its one parameter.
        { "InvalidEscapeChar", { "ab" }, 4024, "[Orvex][SQLEngine] (4024) Invalid escape char: ab." },
        // TIMESTAMPADD passes the year its result would have had.
        { "ScalarFnYearRangeError", { "10000" }, 4010,
            "[Orvex][SQLEngine] (4010) Scalar function year range error: the year 10000 lies outside -4713 to 9999." },
    };

    std::vector<orvex_wstring> Wide(const std::vector<std::string>& in_values)
    {
        std::vector<orvex_wstring> params;
        for (const std::string& value : in_values)
        {
            params.push_back(orvex_wstring(value));
        }
        return params;
    }
}

TEST(ShippedMessageParametersTest, EngineTextsShowTheirParameters)
{
    MessageTestEnvironment environment(ORVEX_MESSAGES_DIR);
    DSIMessageSource source(true);
    for (const ShippedCase& c : SHIPPED_CASES)
    {
        orvex_wstring text;
        std::int32_t nativeErrorCode = 0;
        source.LoadMessage("en-US", orvex_wstring(c.key), SQL_ENGINE_COMPONENT, Wide(c.params), text, nativeErrorCode);
        EXPECT_EQ(c.text, text.GetAsUTF8()) << c.key;
        EXPECT_EQ(c.nativeErrorCode, nativeErrorCode) << c.key;
    }
}
