/*
 * Pins down the facts kept about character encodings and checks them against ICU. An encoding's
 * number is also its index in the name table, and valid numbers run from 0 to 93. The tests cover
 * code unit sizes and byte limits, then lookup by name, and finally convert sample text. That last
 * test opens an ICU converter for each encoding, asks whether the sample can be represented, and
 * only then encodes and decodes it through orvex_wstring.
 */
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/ICUUtils.h"
#include "Support/orvex_wstring.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <string>

using namespace Orvex::Support;

TEST(EncodingInfoTest, FactsAsReported)
{
    EXPECT_STREQ(EncodingInfo::GetEncodingName(ENC_UTF_8), "UTF-8");
    EXPECT_STREQ(EncodingInfo::GetEncodingName(ENC_WINDOWS_950), "windows-950");
    EXPECT_STREQ(ICUUtils::s_encodings[20], "ISO-646-IRV");
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(ENC_UTF_16BE), 2);
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(ENC_UTF_32LE), 4);
    // The fact getters do not reject a number out of range but fall back to a default: 1 byte
    // here, and 2 code units for 94 below.
    EXPECT_EQ(EncodingInfo::GetNumBytesInCodeUnit(static_cast<EncodingType>(-1)), 1);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsInCodePoint(ENC_UTF_8), 4);
    // EUC-JP reports 2 here although a character can take 3 bytes, so buffers must be sized with
    // GetMaxBytesInCodePoint instead.
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsInCodePoint(ENC_EUC_JP), 2);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsInCodePoint(ENC_IBM037), 1);
    EXPECT_EQ(EncodingInfo::GetMaxCodeUnitsInCodePoint(static_cast<EncodingType>(94)), 2);
    EXPECT_TRUE(EncodingInfo::IsAsciiCompatible(ENC_UTF_8));
    EXPECT_TRUE(EncodingInfo::IsAsciiCompatible(ENC_ISO_646_IRV));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(ENC_WINDOWS_1253));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(ENC_IBM037));
    EXPECT_FALSE(EncodingInfo::IsAsciiCompatible(ENC_HZ_GB_2312));
    EXPECT_TRUE(EncodingInfo::IsAsciiCompatible(ENC_US_ASCII));
}

TEST(EncodingInfoTest, RealMaximaCoverStatefulEncodings)
{
    EXPECT_GE(EncodingInfo::GetMaxBytesInCodePoint(ENC_EUC_JP), 3);
    // Stateful encodings switch character sets with escape sequences, so one character can need
    // more than its own 2 bytes.
    EXPECT_GT(EncodingInfo::GetMaxBytesInCodePoint(ENC_ISO_2022_JP), 2);
    EXPECT_GT(EncodingInfo::GetMaxBytesInCodePoint(ENC_HZ_GB_2312), 2);
    EXPECT_EQ(EncodingInfo::GetMaxBytesInCodePoint(ENC_LATIN1), 1);
    EXPECT_EQ(EncodingInfo::GetMaxBytesInCodePoint(ENC_UTF_16LE), 4);
    for (int i = 0; i < ENC_COUNT; ++i)
    {
        const EncodingType e = static_cast<EncodingType>(i);
        // The byte limit may exceed unit size times units but never fall below it. For UTF-16LE
        // both are 2 * 2 = 4.
        EXPECT_GE(EncodingInfo::GetMaxBytesInCodePoint(e),
                  EncodingInfo::GetNumBytesInCodeUnit(e) * EncodingInfo::GetMaxCodeUnitsInCodePoint(e));
    }
}

TEST(EncodingInfoTest, CheckEncodingType)
{
    EXPECT_NO_THROW(EncodingInfo::CheckEncodingType(0));
    // 93 is the last valid number, and 94 is one past the end.
    EXPECT_NO_THROW(EncodingInfo::CheckEncodingType(93));
    EXPECT_THROW(EncodingInfo::CheckEncodingType(94), ErrorException);
    EXPECT_THROW(EncodingInfo::CheckEncodingType(-1), ErrorException);
}

TEST(ICUUtilsTest, LookupByNameAndAlias)
{
    struct Case
    {
        const char* m_name;
        int m_expected;
    };
    // Case does not matter, and several names may lead to one encoding: LATIN1 and ISO-8859-1 are
    // both 5.
    const Case cases[] = {
        {"UTF-8", 0},     {"utf-8", 0},         {"Utf-8", 0},          {"LATIN1", 5},      {"latin1", 5},
        {"LaTiN1", 5},    {"WINDOWS-949-2000", 91}, {"jis_encoding", 17}, {"JIS_Encoding", 17},
        {"ISO-8859-1", 5}, {"windows-1252", 6}, {"macintosh", 40},     {"gb2312", 38},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        EXPECT_EQ(ICUUtils::GetEncodingEnum(c.m_name), c.m_expected);
    }
    // UTF-16 and UTF-32 without a byte order are not known names; the byte order has to be part of
    // the name.
    for (const char* name : {"UTF-16", "UTF-32", "no-such-encoding", ""})
    {
        SCOPED_TRACE(name);
        try
        {
            ICUUtils::GetEncodingEnum(name);
            FAIL();
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("EncodingNotRecog"));
        }
    }
    EXPECT_EQ(ICUUtils::s_encodingNameToEnumMap.size(), 95u);
    // The internal lookup reports an unknown name as -1, where the public one throws.
    EXPECT_EQ(ICUUtils::GetEncodingEnum_Internal("nothing"), -1);
    EXPECT_NO_THROW(ICUUtils::GetDefaultAnsiEncoding());
}

namespace {

// True when ICU encodes the text into the encoding without substituting.
bool Representable(const orvex_wstring& text, const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name, &status);
    // By default ICU replaces characters it cannot encode and reports success. The stop callback
    // turns that into an error status, which is the answer wanted here.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    char buffer[256];
    // ICU functions do nothing once the status holds a failure, so an earlier error is still there
    // at the end. Output over 256 bytes would also count as a failure, but the samples are far
    // shorter.
    ucnv_fromUChars(converter, buffer, sizeof(buffer), text.GetConstBuffer(), text.GetLength(), &status);
    ucnv_close(converter);
    return U_SUCCESS(status);
}

} // namespace

// Sample text survives a round trip through every encoding that ICU opens
// and that can represent it.
TEST(ICUUtilsTest, RoundTripThroughEveryEncoding)
{
    // Plain ASCII, accented Latin letters and Japanese, spelled as UTF-8 bytes so that the
    // encoding of the source does not matter.
    const std::string samples[] = {"Hello, World 0123 !?", "caf\xC3\xA9 na\xC3\xAFve ~", "\xE6\x97\xA5\xE6\x9C\xAC"};
    int opened = 0;
    int roundTrips = 0;
    for (int i = 0; i < ENC_COUNT; ++i)
    {
        const EncodingType encoding = static_cast<EncodingType>(i);
        SCOPED_TRACE(EncodingInfo::GetEncodingName(encoding));
        UErrorCode status = U_ZERO_ERROR;
        UConverter* probe = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
        // A failed open returns null, which ucnv_close accepts.
        ucnv_close(probe);
        if (U_FAILURE(status))
        {
            EXPECT_EQ(i, 20) << "only ISO-646-IRV is expected not to open";
            continue;
        }
        ++opened;
        for (const std::string& sample : samples)
        {
            const orvex_wstring text(
                reinterpret_cast<const unsigned char*>(sample.data()), static_cast<int>(sample.size()), ENC_UTF_8);
            const bool representable = Representable(text, EncodingInfo::GetEncodingName(encoding));
            // The first sample is recognised by its address, so the loop variable has to stay a
            // reference.
            if (&sample == &samples[0])
            {
                EXPECT_TRUE(representable) << "plain ASCII letters and digits exist everywhere";
            }
            if (!representable)
            {
                continue;
            }
            const std::string encoded = text.GetAsAnsiString(encoding);
            // The length is passed explicitly, because UTF-16 and UTF-32 output contains zero
            // bytes that would end a C string.
            const orvex_wstring decoded(
                reinterpret_cast<const unsigned char*>(encoded.data()), static_cast<int>(encoded.size()), encoding);
            EXPECT_EQ(decoded, text) << sample;
            ++roundTrips;
        }
    }
    // All 94 encodings except ISO-646-IRV.
    EXPECT_EQ(opened, 93);
    // The ASCII sample alone accounts for 93 round trips. More than 60 others are required, so
    // that a check that wrongly calls text unrepresentable cannot skip them unnoticed.
    EXPECT_GT(roundTrips, 93 + 60);
}
