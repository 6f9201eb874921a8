#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "RecordingWarningListener.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::RecordingWarningListener;
using TypedDataTest::Utf8;

constexpr std::int32_t KERNEL_COMPONENT = 3;

struct ErrorCodeCase
{
    std::int32_t code;
    DiagState state;
};

// Codes that become errors without parameters, with their states.
const ErrorCodeCase ERROR_CODES[] = {
    { 0, DIAG_HY000 }, { 1, DIAG_22007 }, { 2, DIAG_22007 }, { 3, DIAG_22008 },
    { 4, DIAG_HY000 }, { 6, DIAG_07006 }, { 8, DIAG_22001 }, { 10, DIAG_22015 },
    { 11, DIAG_22018 }, { 12, DIAG_HY013 },
};

TEST(ConversionUtilitiesTest, ErrorCodesThrowTheirStates)
{
    RecordingWarningListener listener;
    for (const ErrorCodeCase& c : ERROR_CODES)
    {
        const ConversionResult result(orvex_wstring(L"SomeKernelKey"), KERNEL_COMPONENT, c.code);
        const std::optional<ErrorException> error = Caught(
            [&] { ConversionUtilities::CheckConversionResultUnsafe(&listener, &result, 4, 7); });
        ASSERT_TRUE(error.has_value()) << c.code;
        EXPECT_EQ(c.state, error->GetStateKey()) << c.code;
        EXPECT_EQ("SomeKernelKey", Utf8(error->GetMessageKeyOrText()));
        EXPECT_EQ(KERNEL_COMPONENT, error->GetComponentId());
        EXPECT_FALSE(error->HasMessageParams());
        EXPECT_EQ(7, error->GetRowNumber());
        EXPECT_EQ(4, error->GetColumnNumber());
    }
    EXPECT_TRUE(listener.m_warnings.empty());
}

TEST(ConversionUtilitiesTest, TruncationsArePostedAsWarnings)
{
    RecordingWarningListener listener;
    const ConversionResult text(orvex_wstring(L"StrRightTrunc"), KERNEL_COMPONENT, 7);
    const ConversionResult fraction(orvex_wstring(L"FractionalTrunc"), KERNEL_COMPONENT, 9);
    ConversionUtilities::CheckConversionResultUnsafe(&listener, &text, 2, 5);
    ConversionUtilities::CheckConversionResultUnsafe(&listener, &fraction, 0, 0);
    ASSERT_EQ(2u, listener.m_warnings.size());
    EXPECT_EQ(DIAG_01004, listener.m_warnings[0].state);
    EXPECT_EQ("StrRightTrunc", Utf8(listener.m_warnings[0].key));
    EXPECT_EQ(5, listener.m_warnings[0].row);
    EXPECT_EQ(2, listener.m_warnings[0].column);
    EXPECT_EQ(DIAG_01S07, listener.m_warnings[1].state);
    EXPECT_EQ(KERNEL_COMPONENT, listener.m_warnings[1].componentId);
}

TEST(ConversionUtilitiesTest, TruncationWithoutListenerIsDropped)
{
    const ConversionResult text(orvex_wstring(L"StrRightTrunc"), KERNEL_COMPONENT, 7);
    const ConversionResult fraction(orvex_wstring(L"FractionalTrunc"), KERNEL_COMPONENT, 9);
    EXPECT_NO_THROW(ConversionUtilities::CheckConversionResultUnsafe(nullptr, &text, 1, 1));
    EXPECT_NO_THROW(ConversionUtilities::CheckConversionResultUnsafe(nullptr, &fraction, 1, 1));
}

TEST(ConversionUtilitiesTest, OutOfRangeNamesColumnAndRow)
{
    RecordingWarningListener listener;
    struct Position { short column; int row; const char* columnText; const char* rowText; };
    for (const Position& p : { Position{ 3, 0, "3", "Unknown" }, Position{ 0, 0, "Unknown", "Unknown" },
                               Position{ 0, 12, "Unknown", "12" } })
    {
        const ConversionResult result(orvex_wstring(L"NumericValOutOfRange"), KERNEL_COMPONENT, 5);
        const std::optional<ErrorException> error = Caught([&] {
            ConversionUtilities::CheckConversionResultUnsafe(&listener, &result, p.column, p.row);
        });
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(DIAG_22003, error->GetStateKey());
        ASSERT_EQ(2u, error->GetMessageParams().size());
        EXPECT_EQ(p.columnText, Utf8(error->GetMessageParams()[0]));
        EXPECT_EQ(p.rowText, Utf8(error->GetMessageParams()[1]));
    }
}

TEST(ConversionUtilitiesTest, CustomStateIsTheRecordsOwn)
{
    RecordingWarningListener listener;
    ConversionResult outOfRange(orvex_wstring(L"NumericValOutOfRange"), KERNEL_COMPONENT, 13);
    outOfRange.SetSqlState(SQLState("22003"));
    std::optional<ErrorException> error = Caught(
        [&] { ConversionUtilities::CheckConversionResultUnsafe(&listener, &outOfRange, 3, 9); });
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->HasCustomState());
    EXPECT_STREQ("22003", error->GetCustomState().c_str());
    EXPECT_EQ(2u, error->GetMessageParams().size());

    ConversionResult other(orvex_wstring(L"SomethingElse"), KERNEL_COMPONENT, 13);
    other.SetSqlState(SQLState("42000"));
    error = Caught([&] { ConversionUtilities::CheckConversionResultUnsafe(&listener, &other, 3, 9); });
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ("42000", error->GetCustomState().c_str());
    EXPECT_FALSE(error->HasMessageParams());
}

TEST(ConversionUtilitiesTest, UnknownCodesAreAlgorithmErrors)
{
    RecordingWarningListener listener;
    for (std::int32_t code : { 14, -1, 1000 })
    {
        const ConversionResult result(orvex_wstring(L"SomeKernelKey"), KERNEL_COMPONENT, code);
        const std::optional<ErrorException> error = Caught(
            [&] { ConversionUtilities::CheckConversionResultUnsafe(&listener, &result, 1, 1); });
        TypedDataTest::ExpectSupportError(error, "DataConvAlgorithmError", {});
        EXPECT_EQ(DIAG_HY000, error->GetStateKey());
        EXPECT_EQ(-1, error->GetRowNumber());
    }
}

} // namespace
} // namespace Support
} // namespace Orvex
