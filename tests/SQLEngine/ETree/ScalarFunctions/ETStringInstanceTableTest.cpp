#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringInstanceTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

using Orvex::SQLEngine::ET_STRING_INSTANCE_TABLE;
using Orvex::SQLEngine::ETStringInstanceDecider;
using Orvex::SQLEngine::ETStringInstanceOtherType;
using Orvex::SQLEngine::ETStringInstanceRow;
using Orvex::SQLEngine::SEScalarFnID;

namespace {

constexpr auto RESULT = ETStringInstanceDecider::RESULT_TYPE;
constexpr auto FIRST_ARGUMENT = ETStringInstanceDecider::FIRST_EXPECTED_ARGUMENT;
constexpr auto ARGUMENT_NODE = ETStringInstanceDecider::ARGUMENT_NODE;
constexpr auto REFUSED = ETStringInstanceOtherType::INVALID_SQL_DATA_TYPE;
constexpr auto WIDE = ETStringInstanceOtherType::WIDE_INSTANCE;

using Choice = std::tuple<ETStringInstanceDecider, ETStringInstanceOtherType, int>;

// Written out independently of the table: which type decides each function's instance, what any
// other type gives, and the line its "InvalidSqlDataType" names. Only ASCII, LOCATE and SOUNDEX
// look at their first argument, only LENGTH at the argument node, and only LENGTH and INSERT fall
// back to the wide instance instead of refusing.
const std::map<SEScalarFnID, Choice>& ExpectedChoices()
{
    static const std::map<SEScalarFnID, Choice> choices = {
        {Orvex::SQLEngine::SE_FN_ASCII, Choice{FIRST_ARGUMENT, REFUSED, 198}},
        {Orvex::SQLEngine::SE_FN_LCASE, Choice{RESULT, REFUSED, 365}},
        {Orvex::SQLEngine::SE_FN_LOWER, Choice{RESULT, REFUSED, 365}},
        {Orvex::SQLEngine::SE_FN_UCASE, Choice{RESULT, REFUSED, 562}},
        {Orvex::SQLEngine::SE_FN_UPPER, Choice{RESULT, REFUSED, 562}},
        {Orvex::SQLEngine::SE_FN_LENGTH, Choice{ARGUMENT_NODE, WIDE, 0}},
        {Orvex::SQLEngine::SE_FN_INSERT, Choice{RESULT, WIDE, 0}},
        {Orvex::SQLEngine::SE_FN_LEFT, Choice{RESULT, REFUSED, 370}},
        {Orvex::SQLEngine::SE_FN_RIGHT, Choice{RESULT, REFUSED, 481}},
        {Orvex::SQLEngine::SE_FN_SUBSTRING2, Choice{RESULT, REFUSED, 531}},
        {Orvex::SQLEngine::SE_FN_SUBSTRING3, Choice{RESULT, REFUSED, 536}},
        {Orvex::SQLEngine::SE_FN_REPLACE, Choice{RESULT, REFUSED, 476}},
        {Orvex::SQLEngine::SE_FN_LTRIM, Choice{RESULT, REFUSED, 407}},
        {Orvex::SQLEngine::SE_FN_RTRIM, Choice{RESULT, REFUSED, 491}},
        {Orvex::SQLEngine::SE_FN_LOCATE2, Choice{FIRST_ARGUMENT, REFUSED, 387}},
        {Orvex::SQLEngine::SE_FN_LOCATE3, Choice{FIRST_ARGUMENT, REFUSED, 392}},
        {Orvex::SQLEngine::SE_FN_SOUNDEX, Choice{FIRST_ARGUMENT, REFUSED, 516}},
    };
    return choices;
}

// Every string function with two instances has exactly one row, and each row chooses as above.
TEST(ETStringInstanceTableTest, EveryPairChoosesItsInstanceByTheRightType)
{
    std::set<SEScalarFnID> seen;
    for (const ETStringInstanceRow& row : ET_STRING_INSTANCE_TABLE)
    {
        const std::string name = "function " + std::to_string(static_cast<int>(row.m_function));
        EXPECT_TRUE(seen.insert(row.m_function).second) << name << " has two rows";
        const auto expected = ExpectedChoices().find(row.m_function);
        ASSERT_NE(ExpectedChoices().end(), expected) << name << " has no pair of instances";
        EXPECT_EQ(expected->second, Choice(row.m_decider, row.m_otherType, row.m_errorLine)) << name;
    }
    EXPECT_EQ(ExpectedChoices().size(), seen.size());
}

} // namespace
