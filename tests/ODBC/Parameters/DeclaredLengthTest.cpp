/*
 * Binds parameters whose declared column size passes 32 bits, as it stands or once counted in
 * bytes, and checks that a short value still converts with no error and no warning. Each test
 * follows one order: bind, make the input iterator, advance it with Next, then read the converted
 * bytes from the parameter source. A last test declares a size of three to show that the limit
 * still applies to a longer value.
 */
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "ODBC/Parameters/ParameterFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
// Declared lengths beyond what 32 bits hold, or that pass 32 bits once
// counted in bytes, still let a short value through whole.
struct DeclaredLengthCase
{
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    SQLULEN columnSize;
};

class DeclaredLengths : public ParameterFixture, public ::testing::WithParamInterface<DeclaredLengthCase>
{
};

TEST_P(DeclaredLengths, AreNotCutToThirtyTwoBits)
{
    const DeclaredLengthCase& c = GetParam();
    alignas(8) unsigned char buffer[16] = {};
    SQLLEN length = 0;
    if (SQL_C_SLONG == c.cType)
    {
        const SQLINTEGER number = 12345;
        std::memcpy(buffer, &number, sizeof(number));
        length = sizeof(number);
    }
    else
    {
        // The length counts bytes, so for SQL_C_WCHAR these four bytes are two units where
        // SQLWCHAR takes two bytes. As text bound to a binary type they are also valid hex digits.
        std::memcpy(buffer, "abcd", 4);
        length = 4;
    }
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, c.cType, c.sqlType, c.columnSize, 0, buffer, sizeof(buffer), &length))
        << State();
    std::unique_ptr<InputParamSetIter> input = MakeInput(1);
    // A failed assertion inside the lambda leaves only the lambda, so the comparison outside it is
    // what stops the test on an error state.
    ASSERT_EQ("", StateOf([&] { ASSERT_TRUE(input->Next()); })) << m_errorKey.GetAsUTF8();
    std::vector<Orvex::DSI::IParameterSource*> sources;
    input->GetParameterSet()->GetParamSources(sources);
    std::uint32_t bytes = 0;
    ASSERT_NE(nullptr, sources[0]->GetInputData(bytes));
    EXPECT_GT(bytes, 0u);
    // Nothing was cut, not even with a warning.
    EXPECT_EQ("", FirstState(m_statement->GetDiagManager()));
}

// A 32-bit SQLULEN holds no length past 32 bits: its largest value stands in.
constexpr std::uint64_t WIDE_LENGTH = (std::uint64_t{1} << 32) + 3;
// With a 64-bit SQLULEN this is 4294967299. Its low 32 bits alone are 3, less than the four-byte
// samples, so a size cut to 32 bits would show up as a truncated value.
constexpr SQLULEN PAST_32_BITS = (WIDE_LENGTH <= std::numeric_limits<SQLULEN>::max())
                                     ? static_cast<SQLULEN>(WIDE_LENGTH)
                                     : std::numeric_limits<SQLULEN>::max();

// The two cases at 1 << 31 fit in 32 bits as character counts: 2147483648. At two bytes a
// character they become 4294967296, whose low 32 bits are zero, so the byte count has to be
// computed in a wider type.
INSTANTIATE_TEST_SUITE_P(
    ParameterSet,
    DeclaredLengths,
    ::testing::Values(
        DeclaredLengthCase{"TextPast32Bits", SQL_C_CHAR, SQL_LONGVARCHAR, PAST_32_BITS},
        DeclaredLengthCase{"WideTextPast32Bits", SQL_C_WCHAR, SQL_WLONGVARCHAR, PAST_32_BITS},
        DeclaredLengthCase{"BinaryPast32Bits", SQL_C_BINARY, SQL_LONGVARBINARY, PAST_32_BITS},
        DeclaredLengthCase{"BinaryIntoVarbinaryPast32Bits", SQL_C_BINARY, SQL_VARBINARY, PAST_32_BITS},
        DeclaredLengthCase{"HexTextIntoBinaryPast32Bits", SQL_C_CHAR, SQL_LONGVARBINARY, PAST_32_BITS},
        DeclaredLengthCase{"NumberIntoWideTextPast32Bits", SQL_C_SLONG, SQL_WVARCHAR, PAST_32_BITS},
        DeclaredLengthCase{"NumberIntoWideTextWhoseBytesPass32Bits", SQL_C_SLONG, SQL_WVARCHAR, static_cast<SQLULEN>(1) << 31},
        DeclaredLengthCase{"BinaryIntoTextPast32Bits", SQL_C_BINARY, SQL_LONGVARCHAR, PAST_32_BITS},
        DeclaredLengthCase{"BinaryIntoWideTextWhoseBytesPass32Bits", SQL_C_BINARY, SQL_WLONGVARCHAR, static_cast<SQLULEN>(1) << 31}),
    [](const ::testing::TestParamInfo<DeclaredLengthCase>& info) { return info.param.name; });

using DeclaredLengthTest = ParameterFixture;

TEST_F(DeclaredLengthTest, StillLimitsALongerValue)
{
    unsigned char bytes[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    SQLLEN length = sizeof(bytes);
    ASSERT_EQ(SQL_SUCCESS, Bind(1, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_VARCHAR, 3, 0, bytes, sizeof(bytes), &length));
    std::unique_ptr<InputParamSetIter> input = MakeInput(1);
    // Cutting binary data to the column size is a warning and not an error: Next succeeds with an
    // empty state, and 01004 is found in the statement's diagnostics instead.
    ASSERT_EQ("", StateOf([&] { ASSERT_TRUE(input->Next()); }));
    std::vector<Orvex::DSI::IParameterSource*> sources;
    input->GetParameterSet()->GetParamSources(sources);
    std::uint32_t sent = 0;
    const void* data = sources[0]->GetInputData(sent);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("abc", std::string(static_cast<const char*>(data), sent));
    EXPECT_EQ("01004", FirstState(m_statement->GetDiagManager()));
}
}
