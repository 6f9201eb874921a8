#include "SQLEngine/AETree/AESemantics.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>

using Orvex::SQLEngine::AESemantics;
namespace SE = Orvex::SQLEngine;

namespace {

struct OperandCase
{
    const char* m_name;
    short m_left;
    short m_right;
    SE::PSNonTerminalType m_construct;
    const char* m_raised;  // empty: accepted
};

TEST(AESemanticsTest, PredicateOperandTypes)
{
    Orvex::Support::TypedDataTest::EnsureTypedDataSingletons();
    const auto comparison = static_cast<SE::PSNonTerminalType>(138);
    const OperandCase cases[] = {
        {"LIKE over an INTEGER", SQL_INTEGER, SQL_VARCHAR, SE::PS_NT_LIKE, "LikePredicateRequiresCharTypes"},
        {"LIKE with a numeric pattern", SQL_WCHAR, SQL_DOUBLE, SE::PS_NT_LIKE, "LikePredicateRequiresCharTypes"},
        {"LIKE over text", SQL_WLONGVARCHAR, SQL_CHAR, SE::PS_NT_LIKE, ""},
        {"LIKE over binary tests the type first", SQL_VARBINARY, SQL_VARCHAR, SE::PS_NT_LIKE,
            "LikePredicateRequiresCharTypes"},
        {"two VARBINARY columns", SQL_VARBINARY, SQL_VARBINARY, comparison, "CompareBinaryTypesNotSupported"},
        {"binary on the right", SQL_VARCHAR, SQL_LONGVARBINARY, comparison, "CompareBinaryTypesNotSupported"},
        {"binary in IN", SQL_BINARY, SQL_INTEGER, SE::PS_NT_IN, "CompareBinaryTypesNotSupported"},
        {"a comparison of numbers", SQL_INTEGER, SQL_DOUBLE, comparison, ""},
    };
    for (const OperandCase& c : cases)
    {
        std::string raised;
        try
        {
            AESemantics::ValidatePredicateOperands(c.m_left, c.m_right, c.m_construct);
        }
        catch (const Orvex::Support::ErrorException& e)
        {
            raised = e.GetMessageKeyOrText().GetAsUTF8();
        }
        EXPECT_EQ(c.m_raised, raised) << c.m_name;
    }
}

} // namespace
