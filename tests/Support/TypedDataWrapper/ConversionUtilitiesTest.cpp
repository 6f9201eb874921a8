/*
 * Checks how a conversion result record is turned into an exception or a posted warning, which
 * values the conversion switches start with, and how an interval's leading field and a wide string
 * are written into buffers. The record tests build a ConversionResult from key, component and
 * code, pass it to CheckConversionResultUnsafe and inspect the caught ErrorException or the
 * recording listener. The switches and the orvex_wstring encodings are static state shared by the
 * whole process, so tests that change them hold a ConversionSwitchesGuard. The SqlData tests need
 * the typed data singletons to exist before a holder is made.
 */
#include "Support/InvalidArgumentException.h"
#include "Support/InvalidOperationException.h"
#include "Support/NumberConversionException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/Conversions/ConversionSwitchesGuard.h"
#include "RecordingWarningListener.h"
#include "TypedDataTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace Orvex {
namespace Support {
namespace {

using TypedDataTest::Caught;
using TypedDataTest::RecordingWarningListener;
using TypedDataTest::Utf8;

constexpr std::int32_t KERNEL_COMPONENT = 3;

// Pairs a record code with the state its exception must carry. Codes 5, 7, 9 and 13 are left out
// of the table because they behave differently: 5 adds message parameters, 7 and 9 post warnings,
// and 13 takes its state from the record.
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
        // The last two arguments are column, then row. Using 4 and 7 instead of equal numbers
        // makes a swap visible in the position checks below.
        const std::optional<ErrorException> error = Caught(
            [&] { ConversionUtilities::CheckConversionResultUnsafe(&listener, &result, 4, 7); });
        // Fatal on purpose: the lines below dereference the optional, which is empty when nothing
        // was thrown.
        ASSERT_TRUE(error.has_value()) << c.code;
        EXPECT_EQ(c.state, error->GetStateKey()) << c.code;
        EXPECT_EQ("SomeKernelKey", Utf8(error->GetMessageKeyOrText()));
        EXPECT_EQ(KERNEL_COMPONENT, error->GetComponentId());
        EXPECT_FALSE(error->HasMessageParams());
        EXPECT_EQ(7, error->GetRowNumber());
        EXPECT_EQ(4, error->GetColumnNumber());
    }
    // One listener serves the whole loop, so this single check shows that no code in the table
    // also posts a warning.
    EXPECT_TRUE(listener.m_warnings.empty());
}

// Codes 7 and 9 report lost data without failing the call: it returns normally and the listener
// receives one entry per record, in call order. Code 7 becomes 01004 and code 9 becomes 01S07.
TEST(ConversionUtilitiesTest, TruncationsArePostedAsWarnings)
{
    RecordingWarningListener listener;
    const ConversionResult text(orvex_wstring(L"StrRightTrunc"), KERNEL_COMPONENT, 7);
    const ConversionResult fraction(orvex_wstring(L"FractionalTrunc"), KERNEL_COMPONENT, 9);
    ConversionUtilities::CheckConversionResultUnsafe(&listener, &text, 2, 5);
    ConversionUtilities::CheckConversionResultUnsafe(&listener, &fraction, 0, 0);
    // The count must be fatal, since the entries are indexed next.
    ASSERT_EQ(2u, listener.m_warnings.size());
    EXPECT_EQ(DIAG_01004, listener.m_warnings[0].state);
    EXPECT_EQ("StrRightTrunc", Utf8(listener.m_warnings[0].key));
    EXPECT_EQ(5, listener.m_warnings[0].row);
    EXPECT_EQ(2, listener.m_warnings[0].column);
    EXPECT_EQ(DIAG_01S07, listener.m_warnings[1].state);
    EXPECT_EQ(KERNEL_COMPONENT, listener.m_warnings[1].componentId);
}

// A warning needs a listener to go to. With a null one the truncation codes must neither throw nor
// dereference the pointer.
TEST(ConversionUtilitiesTest, TruncationWithoutListenerIsDropped)
{
    const ConversionResult text(orvex_wstring(L"StrRightTrunc"), KERNEL_COMPONENT, 7);
    const ConversionResult fraction(orvex_wstring(L"FractionalTrunc"), KERNEL_COMPONENT, 9);
    EXPECT_NO_THROW(ConversionUtilities::CheckConversionResultUnsafe(nullptr, &text, 1, 1));
    EXPECT_NO_THROW(ConversionUtilities::CheckConversionResultUnsafe(nullptr, &fraction, 1, 1));
}

// Code 5 becomes 22003 with two message parameters, column first and row second. Position 0 stands
// for an unknown one and is spelled out, so column 3 with row 0 gives "3" and "Unknown".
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

// Code 13 has no fixed state; the exception carries the SQLState set on the record. The record
// with key NumericValOutOfRange and state 22003 still gets the two position parameters, while the
// one with SomethingElse and 42000 gets none.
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

// Tries the code just above the highest handled one (13), a negative one and a distant one. Each
// is reported as an error of the conversion itself, so the record's own key is replaced, and the
// row is -1 although row 1 was passed in.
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

// Reads the static switches without a guard or any setup. A test that ran earlier in the same
// process and left a switch changed would therefore make this one fail.
TEST(ConversionUtilitiesTest, SwitchesStartAtTheirDefaults)
{
    EXPECT_FALSE(ConversionUtilities::s_keepNumstringLeadingZero);
    EXPECT_TRUE(ConversionUtilities::s_numstringTruncateZero);
    EXPECT_FALSE(ConversionUtilities::s_padIntervalLeadingField);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimestampFraction);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimeFraction);
}

TEST(ConversionUtilitiesTest, GuardRestoresSwitchesAndEncodings)
{
    {
        // The inner block ends the guard's life before the checks, because the restoring happens
        // in its destructor. Every switch below is set to the opposite of its default, so one that
        // is not restored shows up.
        TypedDataTest::ConversionSwitchesGuard guard;
        ConversionUtilities::s_keepNumstringLeadingZero = true;
        ConversionUtilities::s_numstringTruncateZero = false;
        ConversionUtilities::s_padIntervalLeadingField = true;
        ConversionUtilities::s_keepZeroTimestampFraction = true;
        ConversionUtilities::s_keepZeroTimeFraction = true;
        orvex_wstring::s_appCharEncoding = ENC_UTF_32BE;
        orvex_wstring::s_driverManagerEncoding = ENC_UTF_32BE;
        orvex_wstring::s_databaseCharEncoding = ENC_UTF_32BE;
        orvex_wstring::s_databaseWCharEncoding = ENC_UTF_32BE;
    }
    EXPECT_FALSE(ConversionUtilities::s_keepNumstringLeadingZero);
    EXPECT_TRUE(ConversionUtilities::s_numstringTruncateZero);
    EXPECT_FALSE(ConversionUtilities::s_padIntervalLeadingField);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimestampFraction);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimeFraction);
    // The starting encodings are not spelled out here, so the checks only require that the
    // temporary value is gone. That works as long as none of the four was UTF-32BE before the
    // guard was made.
    EXPECT_NE(ENC_UTF_32BE, orvex_wstring::s_appCharEncoding);
    EXPECT_NE(ENC_UTF_32BE, orvex_wstring::s_driverManagerEncoding);
    EXPECT_NE(ENC_UTF_32BE, orvex_wstring::s_databaseCharEncoding);
    EXPECT_NE(ENC_UTF_32BE, orvex_wstring::s_databaseWCharEncoding);
}

// One call of GetLeadingIntervalField and its expected text. The precision is a minimum number of
// digits, without the sign, and matters only when pad is set.
struct LeadingFieldCase
{
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of characters valid in an identifier.
    const char* name;
    bool pad;
    unsigned int value;
    bool isNegative;
    unsigned int leadingPrecision;
    // Counts the terminating NUL: "-007" fits exactly in 5 bytes.
    unsigned short bufferSize;
    const char* text;
};

class LeadingIntervalFieldTest : public ::testing::TestWithParam<LeadingFieldCase>
{
protected:
    // GoogleTest builds a new fixture object for each parameter, so the padding switch set in one
    // case is restored before the next begins.
    TypedDataTest::ConversionSwitchesGuard m_guard;
};

// Buffers are surrounded by guard bytes that must stay untouched.
TEST_P(LeadingIntervalFieldTest, WritesTheFieldAtTheEndOfTheBuffer)
{
    const LeadingFieldCase& c = GetParam();
    ConversionUtilities::s_padIntervalLeadingField = c.pad;
    // Four marker bytes before the buffer and four after it.
    std::string memory(c.bufferSize + 8u, '#');
    char* buffer = &memory[4];
    const char* first = GetLeadingIntervalField(c.value, c.isNegative, c.leadingPrecision, buffer, c.bufferSize);
    EXPECT_STREQ(c.text, first);
    // The text is right-aligned: its NUL sits in the last byte of the buffer, and the returned
    // pointer is where the text begins, not where the buffer does. For "05" in 12 bytes that is
    // buffer + 9, with the NUL at buffer + 11.
    EXPECT_EQ(buffer + c.bufferSize - 1, first + std::strlen(c.text));
    EXPECT_EQ("####", memory.substr(0, 4));
    EXPECT_EQ("####", memory.substr(4u + c.bufferSize));
}

// Padding counts digits only: 5 with precision 3 and a sign gives "-005", while 123 with precision
// 2 keeps all its digits. The largest 32-bit value with a sign needs 10 digits, the sign and the
// NUL, exactly 12 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingIntervalFieldTest,
    ::testing::Values(
        LeadingFieldCase{ "PadsPositive", true, 5, false, 2, 12, "05" },
        LeadingFieldCase{ "PadsAfterTheSign", true, 5, true, 3, 12, "-005" },
        LeadingFieldCase{ "NeverShortens", true, 123, false, 2, 12, "123" },
        LeadingFieldCase{ "PadsZero", true, 0, false, 2, 12, "00" },
        LeadingFieldCase{ "FullNegativeGetsNoPadding", true, 12, true, 2, 12, "-12" },
        LeadingFieldCase{ "UnpaddedPositive", false, 5, false, 2, 12, "5" },
        LeadingFieldCase{ "UnpaddedNegative", false, 5, true, 3, 12, "-5" },
        LeadingFieldCase{ "UnpaddedLong", false, 123, false, 2, 12, "123" },
        LeadingFieldCase{ "ExactFitPaddedNegative", true, 7, true, 3, 5, "-007" },
        LeadingFieldCase{ "ExactFitUnpaddedNegative", false, 4294967295u, true, 10, 12, "-4294967295" },
        LeadingFieldCase{ "ExactFitDigits", false, 42, false, 9, 3, "42" }),
    [](const ::testing::TestParamInfo<LeadingFieldCase>& info) { return std::string(info.param.name); });

struct LeadingFieldOverflowCase
{
    const char* name;
    bool pad;
    unsigned int value;
    bool isNegative;
    unsigned int leadingPrecision;
    unsigned short bufferSize;
    // Selects the expected exception. True means the bare digits with their NUL exceed the buffer,
    // which raises NumberConversionException; false means the digits fit but the sign or the
    // padding does not, which raises InvalidArgumentException.
    bool digitsDoNotFit;
};

class LeadingIntervalFieldOverflowTest : public ::testing::TestWithParam<LeadingFieldOverflowCase>
{
protected:
    TypedDataTest::ConversionSwitchesGuard m_guard;
};

// A field that does not fit raises an error and leaves the bytes around
// the buffer as they were.
TEST_P(LeadingIntervalFieldOverflowTest, RefusesWithoutWritingOutside)
{
    const LeadingFieldOverflowCase& c = GetParam();
    ConversionUtilities::s_padIntervalLeadingField = c.pad;
    std::string memory(c.bufferSize + 8u, '#');
    char* buffer = &memory[4];
    if (c.digitsDoNotFit)
    {
        EXPECT_THROW(GetLeadingIntervalField(c.value, c.isNegative, c.leadingPrecision, buffer, c.bufferSize),
                     NumberConversionException);
    }
    else
    {
        EXPECT_THROW(GetLeadingIntervalField(c.value, c.isNegative, c.leadingPrecision, buffer, c.bufferSize),
                     InvalidArgumentException);
    }
    // Only the bytes around the buffer are compared; what a refused call leaves inside it is not
    // part of the contract tested here.
    EXPECT_EQ("####", memory.substr(0, 4));
    EXPECT_EQ("####", memory.substr(4u + c.bufferSize));
}

// The limits are missed by a single byte where possible. 1234 with its NUL fills 5 bytes, so the
// sign is one too many; 7 padded to "007" fills 4 bytes, and again the sign is the excess. A
// buffer of size 0 cannot hold even "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingIntervalFieldOverflowTest,
    ::testing::Values(
        LeadingFieldOverflowCase{ "NegativeOneTooLong", false, 1234, true, 4, 5, false },
        LeadingFieldOverflowCase{ "PaddedNegativeOneTooLong", true, 7, true, 3, 4, false },
        LeadingFieldOverflowCase{ "PaddingDoesNotFit", true, 7, false, 5, 5, false },
        LeadingFieldOverflowCase{ "DigitsDoNotFit", false, 12345, false, 2, 5, true },
        LeadingFieldOverflowCase{ "NoRoomAtAll", false, 0, false, 2, 0, true }),
    [](const ::testing::TestParamInfo<LeadingFieldOverflowCase>& info) { return std::string(info.param.name); });

class ConvertWStringToSqlDataTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, because MakeHolder goes through the metadata
    // factory's singleton instance.
    static void SetUpTestSuite() { TypedDataTest::EnsureTypedDataSingletons(); }

    // Replaces the fixture's metadata and holder, so a test may call it repeatedly. The encoding
    // is set on the metadata before the holder is created from it.
    void MakeHolder(EncodingType encoding, TDWBufferOwnership ownership = TDW_BUFFER_OWNED)
    {
        m_metadata.reset(SingletonWrapperT<SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, ownership));
        m_metadata->SetEncoding(encoding);
        m_holder.reset(m_factory.CreateNewSqlData(m_metadata.get()));
    }

    // Builds the string from an explicit length, since UTF-16 and UTF-32 data contain zero bytes
    // that would end a C string early.
    std::string Bytes() const
    {
        return std::string(static_cast<const char*>(m_holder->GetBuffer()), m_holder->GetLength());
    }

    SqlDataFactory m_factory;
    // Declared before the holder so that it is destroyed after it; the holder is created from a
    // raw pointer to this object.
    std::unique_ptr<SqlTypeMetadata> m_metadata;
    std::unique_ptr<SqlData> m_holder;
};

// "aé€" and a character outside the basic plane, in each encoding.
const wchar_t* const MIXED_TEXT = L"a\u00e9\u20ac\U0001F600";

TEST_F(ConvertWStringToSqlDataTest, StoresInTheHoldersEncoding)
{
    struct EncodingCase { EncodingType encoding; std::string bytes; };
    // The last character needs four bytes in UTF-8 and the surrogate pair D83D DE00 in UTF-16, so
    // both forms take 10 bytes; UTF-32 takes 4 * 4 = 16. The literals with embedded zeros need
    // their length given.
    const EncodingCase cases[] = {
        { ENC_UTF_8, std::string("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80") },
        { ENC_UTF_16LE, std::string("a\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE", 10) },
        { ENC_UTF_32LE, std::string("a\0\0\0\xE9\0\0\0\xAC\x20\0\0\x00\xF6\x01\0", 16) },
    };
    for (const EncodingCase& c : cases)
    {
        MakeHolder(c.encoding);
        // Marked null first, so the check below proves that storing a value clears the flag.
        m_holder->SetNull(true);
        ConvertWStringToSqlData(orvex_wstring(MIXED_TEXT), *m_holder);
        EXPECT_FALSE(m_holder->IsNull()) << c.encoding;
        EXPECT_EQ(c.bytes, Bytes()) << c.encoding;
    }
}

TEST_F(ConvertWStringToSqlDataTest, NullKeepsTheLengthAndEmptyIsNotNull)
{
    MakeHolder(ENC_UTF_8);
    ConvertWStringToSqlData(orvex_wstring(L"abc"), *m_holder);
    // A default-constructed string is a null value, unlike L"". Storing it sets only the flag: the
    // length stays at the 3 bytes of "abc".
    ConvertWStringToSqlData(orvex_wstring(), *m_holder);
    EXPECT_TRUE(m_holder->IsNull());
    EXPECT_EQ(3u, m_holder->GetLength());

    ConvertWStringToSqlData(orvex_wstring(L""), *m_holder);
    EXPECT_FALSE(m_holder->IsNull());
    EXPECT_EQ(0u, m_holder->GetLength());
}

// A holder attached to memory it does not own must refuse the store. "xy" in UTF-16LE is four
// bytes, the size of the foreign array, so the text itself would fit and ownership is the reason
// tested. The first byte and the length must stay as they were.
TEST_F(ConvertWStringToSqlDataTest, AttachedHolderIsRefused)
{
    MakeHolder(ENC_UTF_16LE, TDW_BUFFER_ATTACHED);
    unsigned char foreign[4] = { 1, 2, 3, 4 };
    m_holder->AttachBuffer(foreign, sizeof(foreign));
    EXPECT_THROW(ConvertWStringToSqlData(orvex_wstring(L"xy"), *m_holder), InvalidOperationException);
    EXPECT_EQ(1, foreign[0]);
    EXPECT_EQ(4u, m_holder->GetLength());
}

} // namespace
} // namespace Support
} // namespace Orvex
