/*
 * Pins down the wide string class and the narrow string helpers by comparing results with literal
 * values, with most weight on the borders: null against empty, negative or oversized positions,
 * lone surrogates and escaped separators. Char literals pass through the static application
 * encoding on their way into a wide string, so tests that change it put it back before they end.
 * Where a char literal cannot express the text, such as half a surrogate pair, a helper builds the
 * string from UTF-16 units instead.
 */
#include "Support/ErrorException.h"
#include "Support/ICUUtils.h"
#include "Support/orvex_string.h"
#include "Support/orvex_wstring.h"
#include "tests/Support/orvex_wstringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvex::Support;

namespace {

const orvex_wstring NUL;
const orvex_wstring EMPTY("");

// The constructor takes a length in bytes, hence the doubling: two units are passed as 4. The
// units are reinterpreted as UTF-16LE, so this relies on a little-endian host.
orvex_wstring U16(const std::u16string& text)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size() * 2), ENC_UTF_16LE);
}

} // namespace

TEST(orvex_wstringTest, NullIsDistinctFromEmpty)
{
    EXPECT_TRUE(NUL.IsNull());
    EXPECT_FALSE(EMPTY.IsNull());
    EXPECT_EQ(NUL.GetLength(), 0);
    EXPECT_EQ(EMPTY.GetLength(), 0);
    EXPECT_EQ(NUL.GetLengthInBytes(), 0);
    EXPECT_EQ(NUL.GetBufferLength(), 0);
    EXPECT_FALSE(NUL == EMPTY);
    EXPECT_TRUE(NUL != EMPTY);
    // Null sorts before empty and is not less than itself, which keeps the order strict enough for
    // sorting and ordered containers.
    EXPECT_TRUE(NUL < EMPTY);
    EXPECT_FALSE(EMPTY < NUL);
    EXPECT_FALSE(NUL < NUL);
    EXPECT_EQ(NUL.Compare(EMPTY), -1);
    EXPECT_EQ(EMPTY.Compare(NUL), 1);
    EXPECT_EQ(NUL.Compare(NUL), 0);
    EXPECT_TRUE(NUL.IsEqual(orvex_wstring(), false));
    EXPECT_FALSE(NUL.IsEqual(EMPTY, false));
    EXPECT_EQ(NUL.GetConstBuffer(), nullptr);

    EXPECT_TRUE(orvex_wstring(static_cast<const char*>(nullptr)).IsNull());
    EXPECT_TRUE(orvex_wstring(static_cast<const wchar_t*>(nullptr)).IsNull());
    // A null pointer gives a null string even with a length of 5; a valid pointer with length 0
    // gives an empty one, as the loop below checks for several encodings.
    EXPECT_TRUE(orvex_wstring(static_cast<const unsigned char*>(nullptr), 5, ENC_UTF_16LE).IsNull());
    const unsigned char bytes[] = {0x41};
    for (int encoding : {0, 1, 3, 5, 41})
    {
        const orvex_wstring s(bytes, 0, static_cast<EncodingType>(encoding));
        EXPECT_FALSE(s.IsNull()) << encoding;
        EXPECT_EQ(s.GetLength(), 0) << encoding;
    }
    EXPECT_FALSE(orvex_wstring(std::string()).IsNull());
    EXPECT_FALSE(orvex_wstring(std::wstring()).IsNull());
    EXPECT_EQ(orvex_wstring('x', 0), EMPTY);
    EXPECT_EQ(orvex_wstring('x', 3), orvex_wstring("xxx"));
}

TEST(orvex_wstringTest, ConcatenationTreatsNullAsNothing)
{
    const orvex_wstring a("a");
    EXPECT_EQ(NUL + a, a);
    EXPECT_EQ(a + NUL, a);
    // The result is null only if both sides are; one empty operand is enough to make it empty.
    EXPECT_TRUE((NUL + NUL).IsNull());
    EXPECT_EQ(NUL + EMPTY, EMPTY);
    orvex_wstring target;
    target += NUL;
    EXPECT_TRUE(target.IsNull());
    target += a;
    EXPECT_EQ(target, a);
    EXPECT_EQ(L"x" + a, orvex_wstring("xa"));
    EXPECT_EQ("y" + a, orvex_wstring("ya"));
    EXPECT_EQ(std::string("z") + a, orvex_wstring("za"));
}

TEST(orvex_wstringTest, ComparisonWithAndWithoutCase)
{
    struct Case
    {
        const char* m_left;
        const char* m_right;
        int m_n;
        bool m_caseSensitive;
        int m_expected;
    };
    // m_n limits how much is compared: with 3, "ABCdef" equals "abc" without case, with 100 the
    // longer text is greater, and with 0 nothing is compared, so the texts are equal. A limit of
    // -1 does not mean "no limit": it gives -1 even for equal texts. Case folding turns ß into ss,
    // so the six characters of "Straße" equal the seven of "STRASSE".
    const Case cases[] = {
        {"ABCdef", "abc", 3, false, 0},
        {"ab", "abc", 3, false, -1},
        {"abd", "ABC", 3, false, 1},
        {"abc", "abc", -1, true, -1},
        {"abcdef", "abc", 3, true, 0},
        {"abcdef", "abc", 100, true, 1},
        {"Straße", "STRASSE", 7, false, 0},
        {"abc", "", 0, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.m_left) + " vs " + c.m_right);
        EXPECT_EQ(orvex_wstring(c.m_left).Compare(c.m_right, c.m_n, c.m_caseSensitive), c.m_expected);
    }
    EXPECT_EQ(NUL.Compare("a", 1, false), -1);
    EXPECT_EQ(orvex_wstring("a").Compare(NUL, 1, false), 1);
    EXPECT_EQ(orvex_wstring("b").Compare("a"), 1);
    EXPECT_EQ(orvex_wstring("a").Compare("b"), -1);
    EXPECT_TRUE(orvex_wstring("ÉCOLE").IsEqual("école", false));
    EXPECT_FALSE(orvex_wstring("ÉCOLE").IsEqual("école", true));
    EXPECT_TRUE(orvex_wstring("A") < orvex_wstring("B"));
}

TEST(orvex_wstringTest, FindAndCharacterTests)
{
    const orvex_wstring text("abcabc");
    EXPECT_EQ(text.Find("bc", 0), 1);
    EXPECT_EQ(text.Find("bc", 2), 4);
    // A negative start searches from the beginning, and a start past the end finds nothing.
    EXPECT_EQ(text.Find("bc", -5), 1);
    EXPECT_EQ(text.Find("bc", 99), -1);
    // Unlike std::string::find, an empty search text is not found at the start position but gives
    // -1, as a null one does.
    EXPECT_EQ(text.Find(EMPTY, 0), -1);
    EXPECT_EQ(text.Find(NUL, 0), -1);
    EXPECT_EQ(NUL.Find("a", 0), -1);
    EXPECT_EQ(text.FindLast("bc", 0), 4);
    // The position does not cap the match as in std::string::rfind: with 1, the match at 3 is
    // still returned.
    EXPECT_EQ(text.FindLast("abc", 1), 3);
    EXPECT_EQ(text.FindLast("x", 0), -1);
    EXPECT_EQ(text.FindFirstNotOf("ab"), 2);
    // No character belongs to an empty set, so the first position qualifies; an empty text has no
    // position to give.
    EXPECT_EQ(text.FindFirstNotOf(EMPTY), 0);
    EXPECT_EQ(text.FindFirstNotOf("abc"), -1);
    EXPECT_EQ(EMPTY.FindFirstNotOf("a"), -1);

    // Five code units: 'a', the two halves of the emoji, a lone high half and 'z'. CharAt gives
    // the whole code point from either half of a pair, a lone half as it is, and 0xFFFF for a
    // position outside the text.
    const orvex_wstring smile = U16(u"a\U0001F600\xD800z");
    EXPECT_EQ(smile.GetLength(), 5);
    EXPECT_EQ(smile.CharAt(1), 0x1F600);
    EXPECT_EQ(smile.CharAt(2), 0x1F600);
    EXPECT_EQ(smile.CharAt(3), 0xD800);
    EXPECT_EQ(smile.CharAt(5), 0xFFFF);
    EXPECT_EQ(smile.CharAt(-1), 0xFFFF);
    EXPECT_EQ(NUL.CharAt(0), 0xFFFF);
    EXPECT_TRUE(orvex_wstring("a1").IsDigit(1));
    EXPECT_TRUE(orvex_wstring("a1").IsAlpha(0));
    EXPECT_TRUE(orvex_wstring("a1").IsAlphaNumeric(1));
    EXPECT_FALSE(orvex_wstring("a1").IsDigit(2));
    EXPECT_FALSE(NUL.IsAlpha(0));
}

// A set that holds a surrogate pair holds both halves as code units; a lone half
// in the searched string is in it, and a pair is never matched as a whole.
TEST(orvex_wstringTest, FindFirstNotOfComparesSurrogateHalvesOneByOne)
{
    const orvex_wstring grin = U16(u"\U0001F600");
    EXPECT_EQ(U16(u"\xD83D").FindFirstNotOf(grin), -1);
    // The literal is split because a hex escape takes in all hex digits that follow, and 'a' is
    // one.
    EXPECT_EQ(U16(u"\xDE00" "a").FindFirstNotOf(grin), 1);
    // U+1F600 is the units D83D DE00. With only the high half in the set, the low half at 1 is the
    // first one outside it; with only the low half, the search already stops at 0.
    EXPECT_EQ(grin.FindFirstNotOf(U16(u"\xD83D")), 1);
    EXPECT_EQ(grin.FindFirstNotOf(U16(u"\xDE00")), 0);
    EXPECT_EQ(grin.FindFirstNotOf(grin), -1);
}

TEST(orvex_wstringTest, EditingInPlace)
{
    orvex_wstring text("aaa");
    // Inserted text is not searched again: three matches become six characters, although the
    // replacement holds the pattern.
    text.Replace("a", "aa");
    EXPECT_EQ(text, orvex_wstring("aaaaaa"));
    orvex_wstring unchanged("abc");
    // An empty pattern and a null replacement both leave the text alone. The narrow ReplaceAll
    // differs: there a null replacement removes the match.
    unchanged.Replace(EMPTY, "x").Replace("b", NUL);
    EXPECT_EQ(unchanged, orvex_wstring("abc"));

    EXPECT_EQ(orvex_wstring(" \t x ").LTrim(), orvex_wstring("x "));
    EXPECT_EQ(orvex_wstring("\t\t").RTrim(), EMPTY);
    // U+2003 and U+3000 are Unicode spaces, so trimming is not limited to ASCII blanks.
    EXPECT_EQ(U16(u"\u2003 x\u3000\n").Trim(), orvex_wstring("x"));
    EXPECT_EQ(orvex_wstring("abc").ToUpper(), orvex_wstring("ABC"));
    EXPECT_EQ(orvex_wstring("ABC").ToLower(), orvex_wstring("abc"));

    orvex_wstring seven("7");
    // The result tells whether the text fits the length: "7" is filled up to "700", while "1234"
    // is longer than 3, gives false and is not cut. A null string is padded like an empty one.
    EXPECT_TRUE(seven.PadTrailing(3, L'0'));
    EXPECT_EQ(seven, orvex_wstring("700"));
    orvex_wstring longer("1234");
    EXPECT_FALSE(longer.PadTrailing(3, L'0'));
    EXPECT_EQ(longer, orvex_wstring("1234"));
    orvex_wstring nothing;
    EXPECT_TRUE(nothing.PadTrailing(3, L'0'));
    EXPECT_EQ(nothing, orvex_wstring("000"));

    orvex_wstring a("a"), b;
    swap(a, b);
    EXPECT_TRUE(a.IsNull());
    EXPECT_EQ(b, orvex_wstring("a"));
    b.Clear();
    EXPECT_TRUE(b.IsNull());
}

TEST(orvex_wstringTest, SubstringsAndRepeat)
{
    const orvex_wstring text("abcdef");
    EXPECT_EQ(text.Substr(2, 2), orvex_wstring("cd"));
    // A negative start is moved to 0 and the length is kept, so (-3, 2) gives "ab" rather than an
    // empty range.
    EXPECT_EQ(text.Substr(-3, 2), orvex_wstring("ab"));
    EXPECT_EQ(text.Substr(4, 100), orvex_wstring("ef"));
    EXPECT_EQ(text.Substr(10), EMPTY);
    EXPECT_EQ(text.Substr(3), orvex_wstring("def"));
    EXPECT_TRUE(NUL.Substr(0, 1).IsNull());
    // Repeating zero times gives null, while repeating a null string gives empty; the two are
    // easily confused.
    EXPECT_TRUE(orvex_wstring("ab").Repeat(0).IsNull());
    EXPECT_EQ(orvex_wstring("ab").Repeat(3), orvex_wstring("ababab"));
    EXPECT_EQ(NUL.Repeat(2), EMPTY);
}

TEST(orvex_wstringTest, Tokenize)
{
    struct Case
    {
        const char* m_text;
        std::vector<std::string> m_tokens;
    };
    const Case cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}},
        {"a\\,b,c", {"a,b", "c"}},
        {",a", {"", "a"}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_text);
        const orvex_wstring text(c.m_text);
        std::vector<std::string> tokens;
        int pos = 0;
        // Tokenize moves pos past the separator it found and sets it to -1 with the last token.
        // For "a,b,,c" pos runs 0, 2, 4, 5, -1, and the call at 4 gives the empty token.
        while (pos != -1)
        {
            const orvex_wstring token = text.Tokenize(pos, ",");
            ASSERT_FALSE(token.IsNull());
            tokens.push_back(token.GetAsUTF8());
        }
        EXPECT_EQ(tokens, c.m_tokens);
    }
    int pos = 0;
    // A trailing separator is not followed by an empty token: pos becomes 2, the length of the
    // text, and the next call gives null and -1. Calling again with -1 gives null too.
    EXPECT_EQ(orvex_wstring("a,").Tokenize(pos, ","), orvex_wstring("a"));
    EXPECT_EQ(pos, 2);
    EXPECT_TRUE(orvex_wstring("a,").Tokenize(pos, ",").IsNull());
    EXPECT_EQ(pos, -1);
    EXPECT_TRUE(orvex_wstring("a").Tokenize(pos, ",").IsNull());
    pos = 0;
    EXPECT_TRUE(NUL.Tokenize(pos, ",").IsNull());
    EXPECT_EQ(pos, -1);
}

TEST(orvex_wstringTest, BuffersAndConversionsOut)
{
    orvex_wstring text;
    // While the buffer is out for writing, the new text cannot be read yet: GetConstBuffer gives
    // nullptr until the length is settled by ReleaseWritableBuffer.
    UChar* buffer = text.GetWritableBuffer(7);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(text.GetConstBuffer(), nullptr);
    buffer[0] = u'h';
    buffer[1] = u'i';
    buffer[2] = 0;
    // With -3 the length is found from the terminator, which is why index 2 was set to zero.
    text.ReleaseWritableBuffer(-3);
    EXPECT_EQ(text, orvex_wstring("hi"));
    EXPECT_GE(text.GetBufferLength(), 6);
    // Reopening the buffer keeps the text, so writing index 2 alone is enough. The length given on
    // release is in bytes: three units are 6.
    text.GetWritableBuffer(8)[2] = u'!';
    text.ReleaseWritableBuffer(6);
    EXPECT_EQ(text, orvex_wstring("hi!"));
    EXPECT_EQ(NUL.GetAsAnsiString(ENC_UTF_8), "");
    orvex_wstring nullBuffer;
    EXPECT_EQ(nullBuffer.GetWritableBuffer(), nullptr);

    const orvex_wstring mixed = U16(u"é\U0001F600");
    EXPECT_EQ(mixed.GetAsAnsiString(ENC_UTF_8), "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(mixed.GetAsPlatformWString(), std::wstring(L"é\U0001F600"));
    EXPECT_EQ(orvex_wstring(std::wstring(L"é\U0001F600")), mixed);
    EXPECT_EQ(orvex_wstring(L"é\U0001F600", 1), U16(u"é"));
    // The explicit length keeps the zero byte that is the second half of the UTF-16 unit.
    EXPECT_EQ(orvex_wstring("x").GetAsAnsiString(ENC_UTF_16LE), std::string("x\0", 2));
    EXPECT_EQ(orvex_wstring("é").GetAsAnsiString(ENC_LATIN1), "\xE9");
    // ASCII has no é, so the substitute character 0x1A is written in its place.
    EXPECT_EQ(orvex_wstring("é").GetAsAnsiString(ENC_US_ASCII), "\x1A");
}

TEST(orvex_wstringTest, NulTerminatedBytesStopAtTheTerminator)
{
    const char16_t utf16[] = u"ab\0c";
    // -3 looks for a terminator as wide as the encoding's unit, so 'c' behind the zero unit is not
    // read. In UTF-32 the zero bytes inside each character must not end the text.
    EXPECT_EQ(orvex_wstring(reinterpret_cast<const unsigned char*>(utf16), -3, ENC_UTF_16LE), orvex_wstring("ab"));
    const char32_t utf32[] = U"xyz";
    EXPECT_EQ(orvex_wstring(reinterpret_cast<const unsigned char*>(utf32), -3, ENC_UTF_32LE), orvex_wstring("xyz"));
    EXPECT_EQ(orvex_wstring("abc", 2), orvex_wstring("ab"));
    EXPECT_EQ(orvex_wstring("abc", -3), orvex_wstring("abc"));
    // Before the platform converter exists as after: other negative lengths give empty text.
    EXPECT_EQ(orvex_wstring("abc", -2), EMPTY);
    EXPECT_EQ(orvex_wstring(L"abc", -1), EMPTY);
    EXPECT_EQ(orvex_wstring(reinterpret_cast<const unsigned char*>("abc"), -4, ENC_LATIN1), EMPTY);
}

TEST(orvex_wstringTest, UnopenableEncodingFailsCleanly)
{
    const unsigned char bytes[] = "abc";
    try
    {
        orvex_wstring text(bytes, 3, ENC_ISO_646_IRV);
        FAIL() << "decoded in an encoding ICU cannot open";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(e.GetMessageKeyOrText(), orvex_wstring("ICUCreateUConverterErr"));
        EXPECT_EQ(e.GetComponentId(), 3);
        EXPECT_EQ(e.GetStateKey(), DIAG_HY000);
    }
}

TEST(orvex_stringTest, ReplaceAndRemove)
{
    std::string text = "aaa";
    ReplaceAll(text, "a", "aa");
    EXPECT_EQ(text, "aaaaaa");
    text = "abbbbc";
    RemoveAll(text, "bb");
    EXPECT_EQ(text, "ac");
    // Matches are taken from left to right without overlap, so one of three b's remains.
    text = "abbbc";
    RemoveAll(text, std::string("bb"));
    EXPECT_EQ(text, "abc");
    text = "a.b.c";
    ReplaceAll(text, '.', "::");
    EXPECT_EQ(text, "a::b::c");
    ReplaceAll(text, "::", '/');
    EXPECT_EQ(text, "a/b/c");
    ReplaceAll(text, '/', '-');
    EXPECT_EQ(text, "a-b-c");
    RemoveAll(text, '-');
    EXPECT_EQ(text, "abc");
    ReplaceAll(text, "", "x");
    ReplaceAll(text, static_cast<const char*>(nullptr), "x");
    RemoveAll(text, "");
    EXPECT_EQ(text, "abc");
    // The count is the length of the pattern: only the "b" of "bXX" is searched for.
    ReplaceAll(text, "bXX", 1, std::string("BB"));
    EXPECT_EQ(text, "aBBc");
    ReplaceAll(text, std::string("BB"), static_cast<const char*>(nullptr));
    EXPECT_EQ(text, "ac");
}

TEST(orvex_stringTest, TrimAndCase)
{
    std::string text = " \v\n\tx y\r\f ";
    // The helpers change their argument and also return it, so the next call works on text already
    // trimmed on the left.
    EXPECT_EQ(LTrim(text), "x y\r\f ");
    EXPECT_EQ(RTrim(text), "x y");
    std::string blanks = "  \t";
    EXPECT_EQ(RTrim(blanks), "");
    std::string word = "Utf-8";
    StrToUpper(word);
    EXPECT_EQ(word, "UTF-8");
    StrToLower(word);
    EXPECT_EQ(word, "utf-8");
    std::wstring wide = L"Ab";
    StrToUpper(wide);
    EXPECT_EQ(wide, L"AB");
    StrToLower(wide);
    EXPECT_EQ(wide, L"ab");
}

// A char text ends at its first zero byte even when the application encoding
// has wider code units, so nothing past it is read.
TEST(orvex_wstringTest, CharTextInAWideApplicationEncodingStopsAtItsTerminator)
{
    const EncodingType saved = orvex_wstring::s_appCharEncoding;
    orvex_wstring::s_appCharEncoding = ENC_UTF_16LE;
    const char text[] = {'a', '\0', 'b', '\0', '\0', 'x'};
    const char odd[] = "abc";
    // In the first text the zero byte at index 1 leaves one byte, half a unit, so the length is 0.
    // "abc" has three bytes: one whole unit, and the odd byte is dropped.
    const orvex_wstring wide(text);
    const orvex_wstring cut(odd);
    // Only the two constructions run under the changed setting; it goes back before the checks.
    orvex_wstring::s_appCharEncoding = saved;
    EXPECT_EQ(wide.GetLength(), 0) << "\"a\" then a zero byte: no whole UTF-16 unit before it";
    EXPECT_EQ(cut.GetLength(), 1);
}

TEST(orvex_wstringTest, EncodingSettings)
{
    const EncodingType app = orvex_wstring::s_appCharEncoding;
    const EncodingType dm = orvex_wstring::s_driverManagerEncoding;
    orvex_wstring::InitializeAppCharEncoding(ENC_LATIN1);
    EXPECT_EQ(orvex_wstring::s_appCharEncoding, ENC_LATIN1);
    EXPECT_EQ(orvex_wstring("\xE9").GetLength(), 1);
    // The default is resolved when it is set, so the setting holds the actual encoding.
    orvex_wstring::InitializeAppCharEncoding(ENC_DEFAULT_ANSI);
    EXPECT_EQ(orvex_wstring::s_appCharEncoding, ICUUtils::GetDefaultAnsiEncoding());
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF_32LE);
    EXPECT_EQ(orvex_wstring::s_driverManagerEncoding, ENC_UTF_32LE);
    orvex_wstring::SetDatabaseCharEncoding(ENC_CP1252);
    orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF_16LE);
    EXPECT_EQ(orvex_wstring::s_databaseCharEncoding, ENC_CP1252);
    const char16_t bytes[] = u"db";
    // With no encoding given, bytes are read in the database's wide encoding: 4 bytes of UTF-16LE
    // are two characters.
    EXPECT_EQ(orvex_wstring(reinterpret_cast<const unsigned char*>(bytes), 4), orvex_wstring("db"));
    orvex_wstring::s_appCharEncoding = app;
    orvex_wstring::SetDriverManagerEncoding(dm);
    orvex_wstring::SetDatabaseCharEncoding(ENC_UTF_8);
    orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF_8);
}
