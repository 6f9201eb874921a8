/*
 * Compares strings byte by byte through the binary collator and by ICU's language rules through
 * the Unicode one, and checks how the factory chooses between them from a DSICollatingSequence.
 * Strings reach a collator as raw bytes with a byte count, and results are expected to be exactly
 * -1, 0 or 1. The Unicode suites start from one base sequence and vary its sensitivities or the
 * encoding. The factory tests also cover collation names, the custom hooks that are asked before
 * the built-in rules, and the errors for an unknown name or a locale that can't be opened.
 */
#include "SQLEngine/DSIExt/DSIExtCollationTypeTable.h"
#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"
#include "Support/ErrorException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using Orvex::DSI::DSICollatingSequence;
using Orvex::Support::EncodingType;
using Orvex::Support::SharedPtr;
using Orvex::Support::orvex_wstring;

namespace {

// Lengths are counted in bytes, not characters, and come from the string's size. UTF-16 text with
// zero bytes inside therefore arrives whole.
int Compare(const ICollator& collator, const std::string& left, const std::string& right)
{
    return collator.Compare(reinterpret_cast<const unsigned char*>(left.data()), static_cast<unsigned int>(left.size()),
        reinterpret_cast<const unsigned char*>(right.data()), static_cast<unsigned int>(right.size()));
}

struct BinaryCase
{
    const char* name;
    std::string left;
    std::string right;
    int expected;
};

class DSIExtCollatorTest : public ::testing::TestWithParam<BinaryCase>
{
};

TEST_P(DSIExtCollatorTest, ComparesRawBytes)
{
    DSIExtCollator collator;
    EXPECT_EQ(GetParam().expected, Compare(collator, GetParam().left, GetParam().right));
}

// HighByteAfterLow pins down that bytes are unsigned: 0x80 is 128 and follows 127, but as a signed
// char it would be -128 and sort first. When one value is a prefix of the other the shorter comes
// first, which is also why a trailing blank counts.
INSTANTIATE_TEST_SUITE_P(Cases, DSIExtCollatorTest,
    ::testing::Values(BinaryCase{"LastByteDecides", "abc", "abd", -1},
        BinaryCase{"PrefixFirst", "ab", "abc", -1},
        BinaryCase{"LongerLast", "abc", "ab", 1},
        BinaryCase{"EmptyEqual", "", "", 0},
        BinaryCase{"HighByteAfterLow", "\x80", "\x7F", 1},
        BinaryCase{"TrailingBlankCounts", "a", "a ", -1},
        BinaryCase{"UpperBeforeLower", "a", "A", 1}),
    [](const ::testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.name); });

// Leaves the language, country, variant and collation type at their defaults. LocaleIdentifiers
// relies on this when it expects "en" from an otherwise untouched sequence.
DSICollatingSequence Unicode(bool caseSensitive, bool accentSensitive, bool kanaSensitive = false)
{
    DSICollatingSequence sequence;
    sequence.m_collatorKind = 1;
    sequence.m_isCaseSensitive = caseSensitive;
    sequence.m_isAccentSensitive = accentSensitive;
    sequence.m_isKanaSensitive = kanaSensitive;
    return sequence;
}

TEST(DSIExtCollatorFactoryTest, KindZeroGivesTheBinaryCollatorWhateverTheRest)
{
    DSIExtCollatorFactory factory;
    // Starts from a sequence that ignores case and accents, so a Unicode collator would find "a"
    // and "A" equal. The result 1 further down shows that kind 0 overrides these settings as well
    // as the language and type.
    DSICollatingSequence sequence = Unicode(false, false);
    sequence.m_collatorKind = 0;
    sequence.m_language = "de";
    sequence.m_collationType = 5;
    SharedPtr<ICollator> collator = factory.CreateCollator(sequence, Orvex::Support::ENC_UTF_8);
    EXPECT_NE(nullptr, dynamic_cast<DSIExtCollator*>(collator.Get()));
    EXPECT_EQ(1, Compare(*collator, "a", "A"));

    SharedPtr<ICollator> unicode = factory.CreateCollator(Unicode(true, true), Orvex::Support::ENC_UTF_8);
    EXPECT_NE(nullptr, dynamic_cast<DSIExtUnicodeCollator*>(unicode.Get()));
    // The opposite sign to the binary collator: here lower case sorts before upper case, although
    // its byte value is higher.
    EXPECT_EQ(-1, Compare(*unicode, "a", "A"));
}

TEST(DSIExtUnicodeCollatorTest, LocaleIdentifiers)
{
    DSICollatingSequence sequence = Unicode(true, true);
    EXPECT_EQ("en", DSIExtUnicodeCollator::BuildLocaleId(sequence));
    sequence.m_country = "US";
    sequence.m_collationType = 5;
    EXPECT_EQ("en_US@collation=phonebook", DSIExtUnicodeCollator::BuildLocaleId(sequence));
    // Without a country the variant follows the language after a single underscore, and type 0
    // adds no collation keyword even though the table does have the name "standard" for it.
    sequence.m_country.clear();
    sequence.m_collationType = 0;
    sequence.m_variant = "POSIX";
    EXPECT_EQ("en_POSIX", DSIExtUnicodeCollator::BuildLocaleId(sequence));
    EXPECT_STREQ("unihan", DSIExtCollationTypeTable::GetValue(12));
    EXPECT_STREQ("standard", DSIExtCollationTypeTable::GetValue(0));
}

struct StrengthCase
{
    const char* name;
    bool caseSensitive;
    bool accentSensitive;
    bool kanaSensitive;
    bool caseEqual;    // a and A
    bool accentEqual;  // a and a with an acute accent
};

class DSIExtUnicodeStrengthTest : public ::testing::TestWithParam<StrengthCase>
{
};

// Equality is compared as a flag for case and accent, since only whether they count is at stake.
// The last check keeps a collator that calls everything equal from passing the insensitive rows.
TEST_P(DSIExtUnicodeStrengthTest, SensitivitiesDecideWhatCounts)
{
    const StrengthCase& c = GetParam();
    DSIExtUnicodeCollator collator(Unicode(c.caseSensitive, c.accentSensitive, c.kanaSensitive), Orvex::Support::ENC_UTF_8);
    EXPECT_EQ(c.caseEqual, 0 == Compare(collator, "a", "A"));
    EXPECT_EQ(c.accentEqual, 0 == Compare(collator, "a", "\xC3\xA1"));
    EXPECT_EQ(-1, Compare(collator, "a", "b"));
}

// ICU's strengths are cumulative and rank accents below case, so CaseOnly can't be had from a
// strength alone. For the same reason kana sensitivity, which sits above both, makes case and
// accents count again although their flags are false.
INSTANTIATE_TEST_SUITE_P(Cases, DSIExtUnicodeStrengthTest,
    ::testing::Values(StrengthCase{"Insensitive", false, false, false, true, true},
        StrengthCase{"CaseOnly", true, false, false, false, true},
        StrengthCase{"AccentOnly", false, true, false, true, false},
        StrengthCase{"Both", true, true, false, false, false},
        StrengthCase{"KanaRestoresCaseAndAccent", false, false, true, false, false}),
    [](const ::testing::TestParamInfo<StrengthCase>& info) { return std::string(info.param.name); });

struct EncodingCase
{
    const char* name;
    EncodingType encoding;
    std::string accented;  // a with an acute accent
    std::string plain;     // a
};

class DSIExtUnicodeEncodingTest : public ::testing::TestWithParam<EncodingCase>
{
};

// The same two characters are compared in each encoding. Ignoring accents they are equal, and with
// full sensitivity the accented one sorts after the plain one.
TEST_P(DSIExtUnicodeEncodingTest, EveryEncodingComparesByCharacters)
{
    const EncodingCase& c = GetParam();
    DSIExtUnicodeCollator insensitive(Unicode(false, false), c.encoding);
    EXPECT_EQ(0, Compare(insensitive, c.accented, c.plain));
    DSIExtUnicodeCollator sensitive(Unicode(true, true), c.encoding);
    EXPECT_EQ(1, Compare(sensitive, c.accented, c.plain));
}

// The UTF-16 strings are given an explicit length of 2 because construction from a bare literal
// would stop at the first zero byte. The big-endian "a" is split into two literals, as the hex
// escape would otherwise swallow the letter.
INSTANTIATE_TEST_SUITE_P(Cases, DSIExtUnicodeEncodingTest,
    ::testing::Values(EncodingCase{"Utf8", Orvex::Support::ENC_UTF_8, "\xC3\xA1", "a"},
        EncodingCase{"Utf16LE", Orvex::Support::ENC_UTF_16LE, std::string("\xE1\x00", 2), std::string("a\x00", 2)},
        EncodingCase{"Utf16BE", Orvex::Support::ENC_UTF_16BE, std::string("\x00\xE1", 2), std::string("\x00" "a", 2)},
        EncodingCase{"Latin1", Orvex::Support::ENC_LATIN1, "\xE1", "a"}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

TEST(DSIExtUnicodeCollatorTest, Utf16IgnoresAnOddTrailingByte)
{
    DSIExtUnicodeCollator collator(Unicode(true, true), Orvex::Support::ENC_UTF_16LE);
    // Three bytes hold one complete UTF-16 unit and half of another. The lone "z" is dropped,
    // which leaves the same single "a" as on the right.
    EXPECT_EQ(0, Compare(collator, std::string("a\x00z", 3), std::string("a\x00", 2)));
}

TEST(DSIExtCollatorFactoryTest, CollationNames)
{
    DSIExtCollatorFactory factory;
    EXPECT_EQ(0, factory.GetCollationByName(orvex_wstring("binary")));
    EXPECT_EQ(0, factory.GetCollationByName(orvex_wstring("BINARY")));
    EXPECT_EQ(0, factory.GetDefaultCollation(7));
    try
    {
        factory.GetCollationByName(orvex_wstring("latin1_general"));
        // Reached only if the lookup returned normally. Without it, a missing error would let the
        // test pass.
        ADD_FAILURE() << "no error";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("InvalidCollationName", e.GetMessageKeyOrText().GetAsUTF8());
        // An assertion, not an expectation, because the next line indexes the first parameter.
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ("latin1_general", e.GetMessageParams()[0].GetAsUTF8());
    }
}

// Answers every sequence with a collator that finds all values equal.
class AllEqualCollator : public Orvex::Support::UnsafeSharedObjectT<ICollator>
{
public:
    // Neither built-in collator finds "a" and "b" equal, so a result of 0 identifies this one.
    int Compare(const unsigned char*, unsigned int, const unsigned char*, unsigned int) const override { return 0; }
};

class CustomFactory : public DSIExtCollatorFactory
{
public:
    SharedPtr<ICollator> CreateCustomCollator(const DSICollatingSequence&, EncodingType) override
    {
        return SharedPtr<ICollator>(new AllEqualCollator());
    }
    int GetCustomCollationByName(const orvex_wstring& name) override
    {
        // A result of -1 passes the name on to the built-in lookup. "mine" gives 9 at once, while
        // "Binary" gets -1 here and then 0 from the base factory.
        return name.IsEqual(orvex_wstring("mine"), true) ? 9 : -1;
    }
};

TEST(DSIExtCollatorFactoryTest, CustomHooksComeFirst)
{
    CustomFactory factory;
    SharedPtr<ICollator> collator = factory.CreateCollator(DSICollatingSequence(), Orvex::Support::ENC_UTF_8);
    EXPECT_EQ(0, Compare(*collator, "a", "b"));
    EXPECT_EQ(9, factory.GetCollationByName(orvex_wstring("mine")));
    EXPECT_EQ(0, factory.GetCollationByName(orvex_wstring("Binary")));
}

} // namespace

namespace {

TEST(DSIExtUnicodeCollatorTest, ALocaleIcuCannotOpenIsReportedWithTheLanguage)
{
    DSICollatingSequence sequence = Unicode(true, true);
    // A language of 300 letters is more than ICU accepts in a locale. The country is set as well,
    // to show that the error reports the language alone and not the whole locale identifier.
    sequence.m_language = std::string(300, 'q');
    sequence.m_country = "US";
    try
    {
        // The locale is opened during construction, so the error is expected here, before any
        // comparison.
        DSIExtUnicodeCollator collator(sequence, Orvex::Support::ENC_UTF_8);
        ADD_FAILURE() << "no error";
    }
    catch (const Orvex::Support::ErrorException& e)
    {
        EXPECT_EQ("CannotCreateCollator", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(1u, e.GetMessageParams().size());
        EXPECT_EQ(sequence.m_language, e.GetMessageParams()[0].GetAsUTF8());
    }
}

} // namespace
