// The dynamic parameter node: NULL, empty and default values, new parameter sets, and the whole
// value delivered whatever piece is asked for.

#include "ETValueTestSupport.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <memory>
#include <string>

namespace {

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;

// Feeds an ETParameter raw bytes through its constructor or SetInputData and checks what
// RetrieveData leaves in a request's SqlData. The fixture holds one VARCHAR request per test,
// which Read prepares and turns into text. The fixed-size cases offer an INTEGER holder byte
// counts that do and do not fit. The last test sends a series of values through one node and one
// request, so that anything left over from an earlier value would show.
class ETParameterTest : public ::testing::Test
{
protected:
    ETParameterTest()
    {
        ETTestSupport::EnsureTypeFactories();
        // The fixture keeps the metadata and lends the request a raw pointer, so m_type is
        // declared before m_request and destroyed after it.
        m_type.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, TDW_BUFFER_OWNED));
        m_request.reset(new ETDataRequest(m_type.get(), false));
    }

    // What one retrieval delivered: "NULL" or the bytes.
    std::string Read(ETParameter& parameter)
    {
        SqlData* data = m_request->GetSqlData();
        // With the flag cleared first, "NULL" can only come from this retrieval; "xyz" below is
        // read right after a NULL through the same holder.
        data->SetNull(false);
        // False means that no further piece is waiting, so one call has to deliver everything.
        EXPECT_FALSE(parameter.RetrieveData(*m_request));
        return data->IsNull() ? "NULL" : std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }

    std::unique_ptr<SqlTypeMetadata> m_type;
    std::unique_ptr<ETDataRequest> m_request;
};

TEST_F(ETParameterTest, NullEmptyAndNewSets)
{
    // The pointer, not the length, makes a value NULL: both nodes get length 0, but "" reads as an
    // empty string and nullptr as NULL.
    ETParameter empty("", 0, false, nullptr);
    EXPECT_EQ("", Read(empty));
    ETParameter none(nullptr, 0, false, nullptr);
    EXPECT_EQ("NULL", Read(none));

    ETParameter parameter("abc", 3, true, nullptr);
    EXPECT_TRUE(parameter.IsDefaultValue());
    // A new set clears the default mark even when the value it brings is NULL.
    parameter.SetInputData(nullptr, 0);
    EXPECT_FALSE(parameter.IsDefaultValue());
    EXPECT_EQ("NULL", Read(parameter));
    parameter.SetInputData("xyz", 3);
    EXPECT_EQ("xyz", Read(parameter));
    parameter.SetInputData("hello", 5);
    EXPECT_EQ("hello", Read(parameter));
}

TEST_F(ETParameterTest, TheWholeValueWhateverPieceIsAsked)
{
    ETParameter parameter("abcdef", 6, false, nullptr);
    // Offset 2 with size 1 would select just "c"; the parameter ignores both and delivers all six
    // bytes.
    m_request->SetOffset(2);
    m_request->SetMaxSize(1);
    EXPECT_EQ("abcdef", Read(parameter));
}

TEST_F(ETParameterTest, ADefaultValueIsNotReadAndChildrenDoNotExist)
{
    ETParameter parameter("abc", 3, false, nullptr);
    parameter.SetIsDefaultValue(true);
    // Starting from length 0 lets the check after the throw show that the refused retrieval put
    // nothing in the holder.
    m_request->GetSqlData()->SetLength(0);
    EXPECT_THROW(parameter.RetrieveData(*m_request), SEInvalidOperationException);
    EXPECT_EQ(0u, m_request->GetSqlData()->GetLength());
    EXPECT_EQ(0u, parameter.GetChildCount());
    EXPECT_THROW(parameter.GetChild(0), SEInvalidArgumentException);
    EXPECT_EQ(&parameter, parameter.GetAsParameter());
    EXPECT_EQ(ET_NT_PARAMETER, parameter.GetNodeType());
}

} // namespace

namespace {

// Bytes of a parameter set put into a holder of a fixed-size type: only exactly its size fits.
struct FixedSizeCase
{
    const char* m_name;
    // Bytes taken from the start of the test's 16-byte array, so 16 is the largest usable length.
    unsigned int m_length;
    bool m_delivered;
};

class ETParameterFixedSizeTest : public testing::TestWithParam<FixedSizeCase>
{
};

TEST_P(ETParameterFixedSizeTest, OnlyBytesOfTheValueSizeAreWritten)
{
    using namespace Orvex::SQLEngine;
    auto request = ETTestSupport::MakeRequest(SQL_INTEGER);
    Orvex::Support::SqlData* data = request->GetSqlData();
    *static_cast<int*>(data->GetBuffer()) = 7;
    // The holder starts as 7 and NULL, so both outcomes are visible: a delivery must change the
    // value and clear the flag, a refusal must leave both alone.
    data->SetNull(true);

    // The first four bytes are a little-endian int of 1; the 0xEE filler lies beyond them and is
    // offered only by the 16-byte case.
    const unsigned char bytes[16] = {1, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    ETParameter parameter(bytes, GetParam().m_length, false, nullptr);
    if (GetParam().m_delivered)
    {
        EXPECT_FALSE(parameter.RetrieveData(*request));
        EXPECT_FALSE(data->IsNull());
        EXPECT_EQ(1, ETTestSupport::HeldValue<int>(*request));
        return;
    }
    // Length 0 with a non-null pointer is refused here as well, while a VARCHAR holder takes it as
    // an empty string.
    EXPECT_THROW(parameter.RetrieveData(*request), SEInvalidArgumentException);
    // Refused before anything is written.
    EXPECT_TRUE(data->IsNull());
    EXPECT_EQ(7, ETTestSupport::HeldValue<int>(*request));

    // A later set of the right size is delivered through the same node.
    parameter.SetInputData(bytes, sizeof(int));
    EXPECT_FALSE(parameter.RetrieveData(*request));
    EXPECT_EQ(1, ETTestSupport::HeldValue<int>(*request));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ETParameterFixedSizeTest,
    testing::Values(FixedSizeCase{"ExactSize", 4, true}, FixedSizeCase{"Longer", 16, false},
        FixedSizeCase{"Shorter", 2, false}, FixedSizeCase{"Empty", 0, false}),
    [](const testing::TestParamInfo<FixedSizeCase>& info) { return std::string(info.param.m_name); });

TEST(ETParameterSetsTest, AVariableHolderTakesEveryLengthAndSetsReuseTheNode)
{
    using namespace Orvex::SQLEngine;
    auto request = ETTestSupport::MakeRequest(SQL_VARCHAR);
    const std::string longValue(5000, 'q');
    ETParameter parameter(longValue.data(), static_cast<unsigned int>(longValue.size()), false, nullptr);
    EXPECT_FALSE(parameter.RetrieveData(*request));
    EXPECT_EQ(longValue, ETTestSupport::Shown(*request));

    // NULL keeps the held bytes back; the same length again replaces them.
    parameter.SetInputData(nullptr, 0);
    EXPECT_FALSE(parameter.RetrieveData(*request));
    EXPECT_EQ("NULL", ETTestSupport::Shown(*request));
    const std::string sameLength(5000, 'r');
    // The length stays at 5000 and only the letter changes, so a holder that kept its bytes
    // because the size matched would still show 'q'.
    parameter.SetInputData(sameLength.data(), static_cast<unsigned int>(sameLength.size()));
    EXPECT_FALSE(parameter.RetrieveData(*request));
    EXPECT_EQ(sameLength, ETTestSupport::Shown(*request));
    // Going from 5000 bytes to 2 checks that the reported length shrinks with the value.
    parameter.SetInputData("ab", 2);
    EXPECT_FALSE(parameter.RetrieveData(*request));
    EXPECT_EQ("ab", ETTestSupport::Shown(*request));

    // A default value is never read, and a new set clears the mark.
    parameter.SetIsDefaultValue(true);
    EXPECT_TRUE(parameter.IsDefaultValue());
    EXPECT_THROW(parameter.RetrieveData(*request), SEInvalidOperationException);
    parameter.SetInputData("cd", 2);
    EXPECT_FALSE(parameter.IsDefaultValue());
    EXPECT_FALSE(parameter.RetrieveData(*request));
    EXPECT_EQ("cd", ETTestSupport::Shown(*request));
}

} // namespace
