/*
 * Tests the converters that write text of one encoding into another through a series of
 * caller-supplied targets. The caller gives a source and a target and calls Convert: a negative
 * result asks for more source, any other is the number of bytes written, and a new target follows
 * while HasTargetDataLeft is true. In NUL mode a piece must also hold whole code points and end in
 * a zero code unit that the result does not count. RunPieces drives this loop with one source,
 * StreamInPieces with a source in parts. The joined pieces are then compared with a one-shot
 * conversion made by orvex_wstring or by ICU.
 */
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/WideStreamBlitter.h"
#include "Support/WideStreamConverter.h"
#include "Support/WideStreamConverterFactory.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Orvex::Support;

namespace {

// The factory is gone when this returns, so the converter must not depend on it. The AutoPtr owns
// the converter.
AutoPtr<IWStreamConverter> Make(EncodingType source, EncodingType target, bool nul)
{
    WideStreamConverterFactory factory;
    return AutoPtr<IWStreamConverter>(factory.MakeNewWStreamConverter(source, target, nul));
}

// Needs a wchar_t of 32 bits: each code point is copied into one element, and U+1F600 would not
// fit into 16 bits.
std::string Encode(const std::u32string& text, EncodingType encoding)
{
    std::wstring wide(text.begin(), text.end());
    return orvex_wstring(wide).GetAsAnsiString(encoding);
}

// True when the bytes decode in the encoding with no cut character (an
// unassigned substitute is allowed).
bool DecodesWhole(const std::string& bytes, EncodingType encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(EncodingInfo::GetEncodingName(encoding), &status);
    // With the stop callback ICU reports a bad sequence in status; its default is to write a
    // substitute and go on.
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // The four extra units also give an empty piece a real buffer.
    std::vector<UChar> out(bytes.size() + 4);
    ucnv_toUChars(converter, out.data(), static_cast<int32_t>(out.size()), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    // Only a cut or malformed sequence counts as a failure. The UTF-8 bytes E2 82 alone, for
    // example, end as a truncated character and give false.
    return status != U_TRUNCATED_CHAR_FOUND && status != U_ILLEGAL_CHAR_FOUND;
}

// The output of one run, one string for each Convert call, without the terminators.
struct Pieces
{
    std::vector<std::string> m_pieces;
    // Set when Convert wrote nothing although data was left; m_pieces then holds only what came
    // before.
    bool m_stuck = false;
};

// Drives the documented protocol: one source, targets of the given size
// until no data is left.
Pieces RunPieces(IWStreamConverter& converter, const std::string& source, int targetSize, int codeUnit, bool nul)
{
    Pieces result;
    // The extra byte behind the target is a guard. The converter is told only targetSize, so a
    // write one byte too far changes the 0xEE.
    std::vector<unsigned char> target(static_cast<std::size_t>(targetSize) + 1, 0xEE);
    converter.SetSource(reinterpret_cast<const unsigned char*>(source.data()), static_cast<int>(source.size()));
    // The bound turns a stream that never ends into a failure instead of a hang.
    for (int guard = 0; guard < 100000; ++guard)
    {
        converter.SetTarget(target.data(), targetSize);
        // The whole source is set and marked as the last, so a request for more source, a negative
        // result, is an error here.
        const int written = converter.Convert(true);
        EXPECT_GE(written, 0);
        EXPECT_EQ(target[static_cast<std::size_t>(targetSize)], 0xEE) << "wrote past the target";
        // A target shorter than one code unit, such as one byte for UTF-16, has no room for a
        // terminator and is left out of this check.
        if (nul && targetSize >= codeUnit)
        {
            // The terminator must fit behind the counted bytes: of 5 bytes with 2-byte units, at
            // most 3 may be reported.
            EXPECT_LE(written + codeUnit, targetSize);
            for (int b = 0; b < codeUnit; ++b)
            {
                EXPECT_EQ(target[static_cast<std::size_t>(written + b)], 0) << "missing terminator";
            }
        }
        // The explicit length keeps zero bytes, which are half of each ASCII character in UTF-16.
        result.m_pieces.emplace_back(reinterpret_cast<const char*>(target.data()), static_cast<std::size_t>(written));
        if (!converter.HasTargetDataLeft())
        {
            return result;
        }
        // Data is left but none of it fits, so the run ends here; the caller decides whether that
        // is allowed for this size.
        if (written == 0)
        {
            result.m_stuck = true;
            return result;
        }
    }
    ADD_FAILURE() << "no end";
    return result;
}

// The pieces joined equal the one-shot conversion; only in NUL mode may a
// target smaller than stuckBelow bytes, too small for the next code point and
// a terminator, stop the stream, after a correct prefix.
::testing::AssertionResult JoinedEqualsOneShot(const Pieces& pieces, const std::string& expected, bool nul, int size,
                                               int stuckBelow)
{
    std::string joined;
    for (const std::string& piece : pieces.m_pieces)
    {
        joined += piece;
    }
    // The compare gives 0 only if joined is a prefix of expected, so an early stop never hides
    // wrong bytes. A euro sign in UTF-8 needs 3 bytes and a terminator, so with a limit of 4 a
    // NUL-mode target of 3 bytes may stop before it.
    if (pieces.m_stuck && nul && size < stuckBelow && 0 == expected.compare(0, joined.size(), joined))
    {
        return ::testing::AssertionSuccess();
    }
    if (!pieces.m_stuck && joined == expected)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << (pieces.m_stuck ? "stuck after " : "joined ") << ::testing::PrintToString(joined)
                                         << ", expected " << ::testing::PrintToString(expected);
}

// Picks a range first and then a code point in it, so the 80 code points from U+1F600 turn up
// about as often as the 512 from U+4E00.
std::u32string RandomText(std::mt19937& random, int length)
{
    // The ranges give UTF-8 lengths from one to four bytes, and the last two need surrogate pairs
    // in UTF-16. None of them contains a surrogate, so the text is valid in the Unicode encodings.
    static const std::pair<char32_t, char32_t> RANGES[] = {
        {0x20, 0x7E}, {0xA0, 0x17F}, {0x391, 0x3C9}, {0x4E00, 0x4FFF}, {0x1F600, 0x1F64F}, {0x20000, 0x2001F}};
    std::u32string text;
    for (int i = 0; i < length; ++i)
    {
        const auto& range = RANGES[random() % (sizeof(RANGES) / sizeof(RANGES[0]))];
        // The + 1 makes the upper end inclusive: 0x20 to 0x7E gives offsets 0 to 94.
        text += static_cast<char32_t>(range.first + random() % (range.second - range.first + 1));
    }
    return text;
}

} // namespace

TEST(WideStreamConverterTest, FactoryChoosesTheConverter)
{
    // Equal encodings need no conversion, only a copy. In NUL mode the copy must also find
    // character boundaries, which UTF-8 bytes show by themselves.
    EXPECT_NE(dynamic_cast<WideStreamBlitter*>(Make(ENC_UTF_8, ENC_UTF_8, true).Get()), nullptr);
    EXPECT_NE(dynamic_cast<WideStreamBlitter*>(Make(ENC_LATIN1, ENC_LATIN1, true).Get()), nullptr);
    EXPECT_NE(dynamic_cast<WideStreamBlitter*>(Make(ENC_SHIFT_JIS, ENC_SHIFT_JIS, false).Get()), nullptr);
    // Shift-JIS boundaries cannot be found from the bytes alone.
    EXPECT_NE(dynamic_cast<WideStreamConverter*>(Make(ENC_SHIFT_JIS, ENC_SHIFT_JIS, true).Get()), nullptr);
    // ASCII bytes mean the same in UTF-8, so this pair is copied as well. CanConvert still answers
    // false for it and true only for ASCII to ASCII, so it does not describe the pair the blitter
    // was made for.
    AutoPtr<IWStreamConverter> ascii = Make(ENC_US_ASCII, ENC_UTF_8, true);
    EXPECT_NE(dynamic_cast<WideStreamBlitter*>(ascii.Get()), nullptr);
    EXPECT_TRUE(ascii->CanConvert(ENC_US_ASCII, ENC_US_ASCII));
    EXPECT_FALSE(ascii->CanConvert(ENC_US_ASCII, ENC_UTF_8));
    // Here the copy must not be chosen. EBCDIC pages, for one, give letters other byte values, and
    // HZ uses the tilde as its escape character.
    for (EncodingType target : {ENC_IBM037, ENC_IBM1047, ENC_HZ_GB_2312, ENC_WINDOWS_1253})
    {
        EXPECT_NE(dynamic_cast<WideStreamConverter*>(Make(ENC_US_ASCII, target, false).Get()), nullptr) << target;
    }
    AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_8, ENC_UTF_16LE, false);
    EXPECT_NE(dynamic_cast<WideStreamConverter*>(converter.Get()), nullptr);
    EXPECT_TRUE(converter->CanConvert(ENC_UTF_8, ENC_UTF_16LE));
    // An unsupported target makes the factory throw, so callers get no null converter for it.
    EXPECT_THROW(Make(ENC_UTF_8, ENC_ISO_646_IRV, false), ErrorException);
}

TEST(WideStreamConverterTest, AsciiIntoEbcdicIsConverted)
{
    AutoPtr<IWStreamConverter> converter = Make(ENC_US_ASCII, ENC_IBM037, false);
    unsigned char target[8] = {};
    converter->SetSource(reinterpret_cast<const unsigned char*>("AB~"), 3);
    converter->SetTarget(target, 8);
    EXPECT_EQ(converter->Convert(true), 3);
    // A is 0xC1 and B is 0xC2 in this EBCDIC page; a plain copy would have left 0x41 and 0x42.
    EXPECT_EQ(target[0], 0xC1);
    EXPECT_EQ(target[1], 0xC2);
}

TEST(WideStreamConverterTest, FreshConverterWantsSource)
{
    AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_8, ENC_UTF_16LE, true);
    unsigned char target[8];
    converter->SetTarget(target, 8);
    // With no source yet, the argument decides: false means more may come, so -1 asks for it,
    // while true means the value is over and empty, so the result is 0.
    EXPECT_EQ(converter->Convert(false), -1);
    EXPECT_EQ(converter->Convert(true), 0);
    EXPECT_FALSE(converter->HasTargetDataLeft());
}

TEST(WideStreamConverterTest, EuroSignPieces)
{
    // Passed on as raw bytes, so the test needs a little-endian host: 61 00 AC 20 is then valid
    // UTF-16LE.
    const char16_t source[] = u"a\u20AC";
    {
        AutoPtr<IWStreamConverter> nul = Make(ENC_UTF_16LE, ENC_UTF_8, true);
        unsigned char target[4];
        nul->SetSource(reinterpret_cast<const unsigned char*>(source), 4);
        nul->SetTarget(target, 4);
        // Of the 4 bytes one is kept for the terminator and one taken by the a. The remaining 2
        // are too few for the 3 bytes of the euro sign, which has to wait for the next target.
        EXPECT_EQ(nul->Convert(true), 1);
        EXPECT_EQ(target[0], 'a');
        EXPECT_EQ(target[1], 0);
        EXPECT_TRUE(nul->HasTargetDataLeft());
        nul->SetTarget(target, 4);
        // The 3 bytes of the euro sign and the terminator fill the target exactly.
        EXPECT_EQ(nul->Convert(true), 3);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(target), 4), std::string("\xE2\x82\xAC\0", 4));
        EXPECT_FALSE(nul->HasTargetDataLeft());
    }
    AutoPtr<IWStreamConverter> plain = Make(ENC_UTF_16LE, ENC_UTF_8, false);
    unsigned char target[2];
    plain->SetSource(reinterpret_cast<const unsigned char*>(source), 4);
    plain->SetTarget(target, 2);
    // Without NUL mode a target is filled to its end even inside a character: E2 is written now,
    // and the converter must keep 82 AC for the next target.
    EXPECT_EQ(plain->Convert(true), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(target), 2), "a\xE2");
    plain->SetTarget(target, 2);
    EXPECT_EQ(plain->Convert(true), 2);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(target), 2), "\x82\xAC");
    EXPECT_FALSE(plain->HasTargetDataLeft());
}

TEST(WideStreamConverterTest, BlitterNulModeKeepsCodePointsWhole)
{
    AutoPtr<IWStreamConverter> blitter = Make(ENC_UTF_16LE, ENC_UTF_16LE, true);
    const unsigned char source[6] = {'a', 0, 'b', 0, 'c', 0};
    unsigned char target[8];
    // The pattern shows whether a refused call touched the target at all.
    std::memset(target, 0x55, sizeof(target));
    blitter->SetSource(source, 6);
    blitter->SetTarget(target, 1);
    // One byte holds neither a UTF-16 unit nor its terminator, so nothing is written and no source
    // is used up; the later pieces still start at the a.
    EXPECT_EQ(blitter->Convert(true), 0) << "less room than one code unit";
    EXPECT_EQ(target[0], 0x55);
    // A capacity of zero is valid and also leaves the source where it was.
    blitter->SetTarget(target, 0);
    EXPECT_EQ(blitter->Convert(true), 0);
    blitter->SetTarget(target, 5);
    // Of 5 bytes, 2 are kept for the terminator; the remaining 3 hold one whole unit, and the odd
    // byte stays unused.
    EXPECT_EQ(blitter->Convert(true), 2) << "an odd room never splits a code unit";
    EXPECT_EQ(target[2], 0);
    EXPECT_EQ(target[3], 0);
    blitter->SetTarget(target, 4);
    EXPECT_EQ(blitter->Convert(true), 2);
    EXPECT_EQ(target[0], 'b');
    blitter->SetTarget(target, 4);
    EXPECT_EQ(blitter->Convert(true), 2);
    EXPECT_FALSE(blitter->HasTargetDataLeft());

    AutoPtr<IWStreamConverter> utf8 = Make(ENC_UTF_8, ENC_UTF_8, true);
    const std::string text = "a\xE2\x82\xAC";
    utf8->SetSource(reinterpret_cast<const unsigned char*>(text.data()), 4);
    // The blitter has to stop where the converter does: after the a, 2 bytes are free before the
    // terminator, and the euro sign needs 3.
    utf8->SetTarget(target, 4);
    EXPECT_EQ(utf8->Convert(true), 1);
    utf8->SetTarget(target, 4);
    EXPECT_EQ(utf8->Convert(true), 3);
}

TEST(WideStreamConverterTest, OutputCapacityMustBeGiven)
{
    AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_8, ENC_UTF_16LE, true);
    unsigned char target[8] = {'x', 'y', 0};
    // The target holds a zero-ended string, but its length is never taken from there: a negative
    // capacity throws, and so does a null target with a positive one.
    EXPECT_THROW(converter->SetTarget(target, -3), ErrorException);
    EXPECT_THROW(converter->SetTarget(target, -1), ErrorException);
    EXPECT_THROW(converter->SetTarget(nullptr, 4), ErrorException);
}

TEST(WideStreamConverterTest, ReInitializeStartsAFreshValue)
{
    AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_8, ENC_UTF_16LE, false);
    unsigned char target[4];
    converter->SetSource(reinterpret_cast<const unsigned char*>("abcdef"), 6);
    converter->SetTarget(target, 4);
    // Four bytes take only the a and the b, so the value is left unfinished on purpose.
    EXPECT_EQ(converter->Convert(true), 4);
    EXPECT_TRUE(converter->HasTargetDataLeft());
    // Must drop both the unread source and the pending output; otherwise the next value would
    // begin with the c.
    converter->ReInitialize();
    EXPECT_FALSE(converter->HasTargetDataLeft());
    converter->SetSource(reinterpret_cast<const unsigned char*>("xy"), 2);
    converter->SetTarget(target, 4);
    EXPECT_EQ(converter->Convert(true), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(target), 4), std::string("x\0y\0", 4));
}

TEST(WideStreamConverterTest, LongSourceCrossesTheRefill)
{
    std::u32string text;
    for (int i = 0; i < 70000; ++i)
    {
        // Each third code point, from the first on, needs 4 bytes in UTF-8 and a surrogate pair in
        // UTF-16. That makes 140002 source bytes and 93334 output units, with characters of mixed
        // length throughout.
        text += static_cast<char32_t>(i % 3 == 0 ? 0x1F600 + i % 50 : 0x41 + i % 26);
    }
    const std::string source = Encode(text, ENC_UTF_8);
    const std::string expected = Encode(text, ENC_UTF_16LE);
    for (bool nul : {false, true})
    {
        AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_8, ENC_UTF_16LE, nul);
        const Pieces pieces = RunPieces(*converter, source, 4096, 2, nul);
        std::string joined;
        for (const std::string& piece : pieces.m_pieces)
        {
            joined += piece;
        }
        // Compared as a bool, because a failed string comparison would print 186668 bytes.
        EXPECT_EQ(joined == expected, true) << "nul " << nul;
    }
}

// For random text and every target size from 1 to 16 bytes, the pieces
// joined equal the one-shot conversion, and no NUL-terminated piece ends
// inside a code point.
TEST(WideStreamConverterTest, PiecesEqualOneShotConversion)
{
    const unsigned seed = 20261218;
    // The standard fixes the output of mt19937, and the draws use a plain remainder instead of a
    // library distribution, so a seed gives the same text with each standard library.
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::pair<EncodingType, EncodingType> pairs[] = {
        {ENC_UTF_8, ENC_UTF_16LE}, {ENC_UTF_16LE, ENC_UTF_8}, {ENC_UTF_8, ENC_UTF_8}, {ENC_UTF_16LE, ENC_UTF_16LE},
        {ENC_UTF_8, ENC_UTF_32LE}, {ENC_UTF_32LE, ENC_UTF_16BE}, {ENC_UTF_16LE, ENC_SHIFT_JIS},
    };
    for (int round = 0; round < 20; ++round)
    {
        const std::u32string text = RandomText(random, 1 + static_cast<int>(random() % 40));
        for (const auto& pair : pairs)
        {
            const std::string source = Encode(text, pair.first);
            const std::string expected = Encode(text, pair.second);
            // Relies on the order of EncodingType: UTF-8 and values above ENC_UTF_32BE count as
            // one byte, other values up to ENC_UTF_16BE as two, and the rest as four.
            const int codeUnit = pair.second == ENC_UTF_8 || pair.second > ENC_UTF_32BE ? 1
                                 : (pair.second <= ENC_UTF_16BE ? 2 : 4);
            for (bool nul : {false, true})
            {
                for (int size = 1; size <= 16; ++size)
                {
                    SCOPED_TRACE(std::to_string(pair.first) + "->" + std::to_string(pair.second) + " nul " +
                                 std::to_string(nul) + " size " + std::to_string(size));
                    // A new converter for each size keeps state from one run out of the next.
                    AutoPtr<IWStreamConverter> converter = Make(pair.first, pair.second, nul);
                    const Pieces pieces = RunPieces(*converter, source, size, codeUnit, nul);
                    std::string joined;
                    for (const std::string& piece : pieces.m_pieces)
                    {
                        joined += piece;
                        if (nul)
                        {
                            ASSERT_TRUE(DecodesWhole(piece, pair.second)) << "a piece splits a code point";
                        }
                    }
                    if (pieces.m_stuck)
                    {
                        // Only a target too small for the next code point and
                        // its terminator may stop the stream.
                        ASSERT_TRUE(nul);
                        // A code point takes at most 4 bytes in these targets, so from codeUnit +
                        // 8 bytes on, 10 for UTF-16, stopping is never excused.
                        ASSERT_LT(size, codeUnit + 8);
                        ASSERT_EQ(expected.compare(0, joined.size(), joined), 0);
                    }
                    else
                    {
                        ASSERT_EQ(joined == expected, true);
                    }
                }
            }
        }
    }
}

// Streamed input: the source arrives in pieces split at random bytes, also
// inside characters.
TEST(WideStreamConverterTest, StreamedSourcePiecesJoinUp)
{
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round)
    {
        const std::u32string text = RandomText(random, 30);
        const std::string source = Encode(text, ENC_UTF_8);
        const std::string expected = Encode(text, ENC_UTF_16LE);
        // May be 0, which makes the first part empty, but never the full size, so the last part
        // holds at least one byte.
        const std::size_t split = random() % source.size();
        AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_8, ENC_UTF_16LE, false);
        std::string joined;
        unsigned char target[16];
        converter->SetTarget(target, sizeof(target));
        const std::string parts[] = {source.substr(0, split), source.substr(split)};
        for (int part = 0; part < 2; ++part)
        {
            converter->SetSource(reinterpret_cast<const unsigned char*>(parts[part].data()), static_cast<int>(parts[part].size()));
            for (;;)
            {
                // Only the second part is marked as the last. A character cut by the split must
                // therefore be held back and completed by the next source.
                const int written = converter->Convert(part == 1);
                // The first part is used up. The target is not replaced here: the next Convert
                // goes on with the one already set.
                if (written < 0)
                {
                    break;
                }
                joined.append(reinterpret_cast<char*>(target), static_cast<std::size_t>(written));
                converter->SetTarget(target, sizeof(target));
                if (!converter->HasTargetDataLeft())
                {
                    break;
                }
            }
        }
        EXPECT_EQ(joined == expected, true) << "split at " << split;
    }
}

// A value may end inside a character: an incomplete source sequence, or a
// lead surrogate with no trail. What the converters kept of it must not
// leak into the next value.
TEST(WideStreamConverterTest, ReInitializeDropsACutCharacterOfThePreviousValue)
{
    struct Case
    {
        EncodingType m_source;
        EncodingType m_target;
        std::string m_first;
        std::string m_second;
        std::string m_expected;
    };
    // E2 82 lacks the third byte of a euro sign, and 3D D8 is the lead surrogate D83D with no
    // trail. The explicit lengths keep the zero bytes of the UTF-16 strings.
    const Case cases[] = {
        {ENC_UTF_8, ENC_UTF_16LE, "a\xE2\x82", "bc", std::string("b\0c\0", 4)},
        {ENC_UTF_16LE, ENC_UTF_8, std::string("a\0\x3D\xD8", 4), std::string("b\0c\0", 4), "bc"},
    };
    for (const Case& c : cases)
    {
        for (bool nul : {false, true})
        {
            SCOPED_TRACE(std::to_string(c.m_source) + "->" + std::to_string(c.m_target) + " nul " + std::to_string(nul));
            AutoPtr<IWStreamConverter> converter = Make(c.m_source, c.m_target, nul);
            // Large enough for each value in one piece, so no second target is needed.
            unsigned char target[32];
            converter->SetSource(reinterpret_cast<const unsigned char*>(c.m_first.data()), static_cast<int>(c.m_first.size()));
            converter->SetTarget(target, sizeof(target));
            // What is written for the cut character is left open; the value only has to count as
            // finished.
            EXPECT_GE(converter->Convert(true), 0);
            EXPECT_FALSE(converter->HasTargetDataLeft());
            converter->ReInitialize();
            converter->SetSource(reinterpret_cast<const unsigned char*>(c.m_second.data()), static_cast<int>(c.m_second.size()));
            converter->SetTarget(target, sizeof(target));
            const int written = converter->Convert(true);
            ASSERT_GE(written, 0);
            // Kept bytes that leaked would change or precede the b.
            EXPECT_EQ(std::string(reinterpret_cast<char*>(target), static_cast<std::size_t>(written)), c.m_expected);
        }
    }
}

namespace {

// The reference: one ICU call each way with fresh converters.
std::string IcuConvert(const std::string& bytes, EncodingType from, EncodingType to)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* source = ucnv_open(EncodingInfo::GetEncodingName(from), &status);
    UConverter* target = ucnv_open(EncodingInfo::GetEncodingName(to), &status);
    std::vector<UChar> units(bytes.size() + 2);
    // ICU goes through UTF-16 in both directions, so this is a pivot conversion in two calls.
    const int32_t unitCount = ucnv_toUChars(
        source, units.data(), static_cast<int32_t>(units.size()), bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    // Eight bytes for each UTF-16 unit and eight more leave room for escape sequences and a
    // closing shift sequence.
    std::vector<char> out(static_cast<std::size_t>(unitCount) * 8 + 8);
    const int32_t length =
        ucnv_fromUChars(target, out.data(), static_cast<int32_t>(out.size()), units.data(), unitCount, &status);
    ucnv_close(source);
    ucnv_close(target);
    // One check is enough for the calls above, because ICU functions do nothing when status
    // already holds an error.
    EXPECT_TRUE(U_SUCCESS(status));
    return std::string(out.data(), static_cast<std::size_t>(length));
}

// Streams the source in the given pieces into targets of one size, as a
// data-at-execution caller does; every piece written is checked and joined.
std::string StreamInPieces(IWStreamConverter& converter, const std::vector<std::string>& sourcePieces, int targetSize,
                           int codeUnit, bool nul, EncodingType targetEncoding)
{
    std::string joined;
    std::vector<unsigned char> target(static_cast<std::size_t>(targetSize) + 1, 0xEE);
    // Set once before the first source and again after each written piece, but not when Convert
    // asks for source; a target may thus be filled from several source pieces.
    converter.SetTarget(target.data(), targetSize);
    int emptyPieces = 0;
    for (std::size_t i = 0; i < sourcePieces.size(); ++i)
    {
        // Convert has to know the last piece: only then may it treat an incomplete character as
        // final and write a closing shift sequence.
        const bool last = i + 1 == sourcePieces.size();
        converter.SetSource(reinterpret_cast<const unsigned char*>(sourcePieces[i].data()),
                            static_cast<int>(sourcePieces[i].size()));
        for (;;)
        {
            const int written = converter.Convert(last);
            // Legitimate only while further pieces follow.
            if (written < 0)
            {
                EXPECT_FALSE(last);
                break;
            }
            EXPECT_EQ(target[static_cast<std::size_t>(targetSize)], 0xEE) << "wrote past the target";
            const std::string piece(reinterpret_cast<const char*>(target.data()), static_cast<std::size_t>(written));
            if (nul)
            {
                // Unlike RunPieces, this makes no exception for tiny targets, so NUL-mode callers
                // must pass at least a code point and a terminator of room.
                EXPECT_LE(written + codeUnit, targetSize);
                EXPECT_EQ(std::string(reinterpret_cast<const char*>(target.data()) + written, static_cast<std::size_t>(codeUnit)),
                          std::string(static_cast<std::size_t>(codeUnit), '\0'))
                    << "missing terminator";
                EXPECT_TRUE(DecodesWhole(piece, targetEncoding)) << "a piece splits a code point";
            }
            joined += piece;
            // Counts empty pieces in a row. Two are tolerated; the third ends the run, because the
            // loop has no other bound.
            emptyPieces = written == 0 ? emptyPieces + 1 : 0;
            if (emptyPieces > 2)
            {
                ADD_FAILURE() << "the stream makes no progress";
                return joined;
            }
            // Asked before the new target is set, so the answer belongs to the piece just written.
            const bool more = converter.HasTargetDataLeft();
            converter.SetTarget(target.data(), targetSize);
            // Nothing is pending, so the loop moves on to the next source piece, or ends after the
            // last.
            if (!more)
            {
                break;
            }
        }
    }
    return joined;
}

} // namespace

// Long values (well past the intermediate buffer) in multi-byte targets, the
// source streamed in random pieces that cut characters, tiny and large
// targets: the pieces joined equal the one-shot conversion.
TEST(WideStreamConverterTest, LongStreamedValuesEqualOneShotConversion)
{
    const unsigned seed = 1103;
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::pair<EncodingType, EncodingType> pairs[] = {
        {ENC_UTF_8, ENC_UTF_16LE}, {ENC_UTF_16LE, ENC_UTF_8},    {ENC_UTF_8, ENC_UTF_32LE},
        {ENC_UTF_32BE, ENC_UTF_16BE}, {ENC_UTF_16LE, ENC_EUC_JP}, {ENC_UTF_8, ENC_SHIFT_JIS},
        {ENC_UTF_16LE, ENC_GBK},      {ENC_EUC_JP, ENC_UTF_8},
    };
    for (const auto& pair : pairs)
    {
        // Between 60000 and 199999 code points.
        const std::u32string text = RandomText(random, 60000 + static_cast<int>(random() % 140000));
        const std::string source = Encode(text, pair.first);
        // Converted from the source bytes, not from text: a character that EUC-JP lacks is already
        // replaced in source, so both sides start from the same bytes.
        const std::string expected = IcuConvert(source, pair.first, pair.second);
        const int codeUnit = EncodingInfo::GetNumBytesInCodeUnit(pair.second);
        for (bool nul : {false, true})
        {
            // In NUL mode a target must hold the widest character and a terminator.
            const int smallest = nul ? codeUnit + 4 : 1;
            // The first two sizes fall between smallest and 16. For UTF-32 in NUL mode smallest is
            // 4 + 4 = 8, and the remainder of 0 to 8 gives 8 to 16.
            std::vector<int> sizes = {smallest + static_cast<int>(random() % (17 - smallest)),
                                      smallest + static_cast<int>(random() % (17 - smallest)), 4093, 65536, 131075,
                                      400001};
            for (int size : sizes)
            {
                std::vector<std::string> sourcePieces;
                for (std::size_t at = 0; at < source.size();)
                {
                    // About half the pieces have 1 to 16 bytes and cut many characters; the others
                    // have up to 150000.
                    const std::size_t length = random() % 2 ? 1 + random() % 16 : 1 + random() % 150000;
                    // substr clips the last piece at the end of source, while at may run past it,
                    // which ends the loop.
                    sourcePieces.push_back(source.substr(at, length));
                    at += length;
                }
                SCOPED_TRACE(std::to_string(pair.first) + "->" + std::to_string(pair.second) + " nul " +
                             std::to_string(nul) + " target " + std::to_string(size) + " units " +
                             std::to_string(text.size()));
                AutoPtr<IWStreamConverter> converter = Make(pair.first, pair.second, nul);
                const std::string joined = StreamInPieces(*converter, sourcePieces, size, codeUnit, nul, pair.second);
                // The sizes are compared first, as a short message for missing or extra output.
                ASSERT_EQ(joined.size(), expected.size());
                ASSERT_EQ(joined == expected, true);
            }
        }
    }
}

// A surrogate pair cut by the end of one fill of the intermediate buffer, met
// in bulk and in the code point by code point tail of NUL-terminated pieces.
TEST(WideStreamConverterTest, SurrogatePairAcrossTheIntermediateBuffer)
{
    const EncodingType targets[] = {ENC_UTF_16LE, ENC_UTF_32LE, ENC_UTF_8, ENC_GBK};
    // Moves the pair across unit 65536 one step at a time. With 65535 letters in front, the lead
    // is unit 65535 and the trail unit 65536, so a fill of 65536 units would end between them.
    for (int before = 65532; before <= 65536; ++before)
    {
        // \U takes exactly eight hex digits, so the b and the c are letters of the text and not
        // part of the escapes.
        const std::u32string text = std::u32string(static_cast<std::size_t>(before), U'a') + U"\U0001F600b\U00020001c";
        const std::string source = Encode(text, ENC_UTF_16BE);
        for (EncodingType targetEncoding : targets)
        {
            const std::string expected = IcuConvert(source, ENC_UTF_16BE, targetEncoding);
            const int codeUnit = EncodingInfo::GetNumBytesInCodeUnit(targetEncoding);
            for (bool nul : {false, true})
            {
                // codeUnit + 4 is the smallest NUL-mode target sure to hold each code point: 8
                // bytes for UTF-32, 6 for UTF-16. Small sizes exercise the tail that goes by
                // single code points, large ones the bulk path.
                for (int size : {codeUnit + 4, codeUnit + 5, 9, 4096, 65537})
                {
                    SCOPED_TRACE("a x " + std::to_string(before) + " ->" + std::to_string(targetEncoding) + " nul " +
                                 std::to_string(nul) + " target " + std::to_string(size));
                    AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_16BE, targetEncoding, nul);
                    const std::string joined = StreamInPieces(*converter, {source}, size, codeUnit, nul, targetEncoding);
                    ASSERT_EQ(joined == expected, true);
                }
            }
        }
    }
}

namespace {

// The encodings whose converters keep a shift state: their output must end
// with the sequence that returns to the initial state.
std::vector<EncodingType> StatefulEncodings()
{
    std::vector<EncodingType> found;
    // Asks ICU for each encoding's converter type, so an encoding of these kinds added to the
    // enumeration is tested without a change here.
    for (int e = 0; e < ENC_COUNT; ++e)
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(EncodingInfo::GetEncodingName(static_cast<EncodingType>(e)), &status);
        // An encoding that ICU cannot open is left out without a failure.
        if (U_SUCCESS(status))
        {
            const UConverterType type = ucnv_getType(converter);
            if (type == UCNV_ISO_2022 || type == UCNV_HZ || type == UCNV_EBCDIC_STATEFUL)
            {
                found.push_back(static_cast<EncodingType>(e));
            }
        }
        // Also reached after a failed open; ucnv_close accepts a null converter.
        ucnv_close(converter);
    }
    return found;
}

} // namespace

// Stateful and multi-byte targets, the value ending inside a shifted run:
// for every target size, in both modes, the pieces joined equal the one-shot
// conversion, closing shift sequence included.
TEST(WideStreamConverterTest, StatefulAndMultiByteTargetsEqualOneShotConversion)
{
    std::vector<EncodingType> targets = StatefulEncodings();
    // A search that missed encodings would only shorten the loops below and still pass, so two
    // known stateful encodings are required in the result.
    ASSERT_TRUE(std::find(targets.begin(), targets.end(), ENC_ISO_2022_JP) != targets.end());
    ASSERT_TRUE(std::find(targets.begin(), targets.end(), ENC_HZ_GB_2312) != targets.end());
    targets.push_back(ENC_EUC_JP);
    targets.push_back(ENC_SHIFT_JIS);
    // The first, third and fourth texts end in a character outside ASCII, so a stateful target may
    // still be shifted at the end; the second ends in a plain c. A character missing from a target
    // does no harm, as expected then holds ICU's substitute.
    const std::u32string texts[] = {U"a\u65E5\u672Cb\u4E00c\u65E5", U"a\u4E02\u4E00b\u00E9\u4E9Cc", U"\uD55C\uAD6D", U"x\u4E2D"};
    for (const std::u32string& text : texts)
    {
        const std::string source = Encode(text, ENC_UTF_32LE);
        for (EncodingType target : targets)
        {
            const std::string expected = IcuConvert(source, ENC_UTF_32LE, target);
            for (bool nul : {false, true})
            {
                // In NUL mode sizes below 10 may stop after a correct prefix. From 10 on, and at
                // each size without NUL, the whole value must come out; a target of one byte cuts
                // each multi-byte character and escape sequence.
                for (int size = 1; size <= 40; ++size)
                {
                    SCOPED_TRACE(std::string(EncodingInfo::GetEncodingName(target)) + " nul " + std::to_string(nul) +
                                 " size " + std::to_string(size));
                    AutoPtr<IWStreamConverter> converter = Make(ENC_UTF_32LE, target, nul);
                    // A code point may need its escape sequence in the same piece.
                    ASSERT_TRUE(JoinedEqualsOneShot(RunPieces(*converter, source, size, 1, nul), expected, nul, size, 10));
                }
            }
        }
    }
}

// Invalid input in a NUL-mode blitter: stray UTF-8 continuation bytes and
// lone lead surrogates belong to no character, so a target that holds a
// whole character always takes something and the stream ends.
TEST(WideStreamConverterTest, BlitterMovesOnOverInvalidInput)
{
    struct Case
    {
        const char* m_name;
        EncodingType m_encoding;
        std::string m_source;
        int m_codeUnit;
        // The smallest target that may not stop the stream: the longest character of the source
        // and a terminator, such as 3 + 1 for the euro sign and 2 + 1 for C3 A9.
        int m_smallest;
    };
    // The surrogate string is split after D8 because a hex escape would take the following a or b
    // as another digit. Its length of 10 is given because it contains zero bytes.
    const Case cases[] = {
        {"stray continuation bytes", ENC_UTF_8, std::string("ab") + std::string(12, '\x80') + "c\xE2\x82\xAC", 1, 4},
        {"continuation bytes after a whole character", ENC_UTF_8, std::string("\xC3\xA9") + std::string(9, '\xBF'), 1, 3},
        {"a lead byte with too many continuations", ENC_UTF_8, std::string("\xE2\x82\xAC\x80\x80\x80\x80z"), 1, 4},
        {"lone lead surrogates", ENC_UTF_16LE, std::string("\x00\xD8" "a\x00" "\x01\xD8" "\x02\xD8" "b\x00", 10), 2, 4},
    };
    for (const Case& c : cases)
    {
        for (int size = c.m_smallest; size <= 16; ++size)
        {
            SCOPED_TRACE(std::string(c.m_name) + " size " + std::to_string(size));
            AutoPtr<IWStreamConverter> blitter = Make(c.m_encoding, c.m_encoding, true);
            // Makes sure the copying class is under test and not the general converter.
            ASSERT_NE(dynamic_cast<WideStreamBlitter*>(blitter.Get()), nullptr);
            const Pieces pieces = RunPieces(*blitter, c.m_source, size, c.m_codeUnit, true);
            ASSERT_FALSE(pieces.m_stuck);
            std::string joined;
            for (const std::string& piece : pieces.m_pieces)
            {
                joined += piece;
            }
            // A blitter changes nothing: the invalid bytes must come out as they went in, without
            // substitutes.
            ASSERT_EQ(joined, c.m_source);
        }
    }
    // A valid surrogate pair is still never split.
    AutoPtr<IWStreamConverter> utf16 = Make(ENC_UTF_16LE, ENC_UTF_16LE, true);
    // An a followed by U+1F600 as D83D DE00. A 6-byte target has 4 bytes before the terminator,
    // enough for the a and the lead alone, so the pair must move whole to a second piece.
    const std::string pair("a\x00\x3D\xD8\x00\xDE", 6);
    const Pieces pieces = RunPieces(*utf16, pair, 6, 2, true);
    ASSERT_EQ(pieces.m_pieces.size(), 2U);
    EXPECT_EQ(pieces.m_pieces[0], std::string("a\x00", 2));
    EXPECT_EQ(pieces.m_pieces[1], pair.substr(2));
}

// US-ASCII copied into ASCII-compatible single-byte-unit encodings: bytes
// outside ASCII come out as the converter writes them, for every target size
// and in both modes.
TEST(WideStreamConverterTest, AsciiCopyOfNonAsciiBytesEqualsTheConversion)
{
    // Three ASCII letters and four bytes above 0x7F. In UTF-8 each of the four becomes the 3 bytes
    // EF BF BD, so 7 source bytes grow to 3 + 12 = 15, and the copy cannot assume equal lengths.
    const std::string source("a\xE9z\x80\xFF\xFF" "b", 7);
    for (EncodingType target : {ENC_UTF_8, ENC_LATIN1, ENC_CP1252, ENC_IBM437})
    {
        const std::string expected = IcuConvert(source, ENC_US_ASCII, target);
        for (bool nul : {false, true})
        {
            for (int size = 1; size <= 24; ++size)
            {
                SCOPED_TRACE(std::string(EncodingInfo::GetEncodingName(target)) + " nul " + std::to_string(nul) +
                             " size " + std::to_string(size));
                AutoPtr<IWStreamConverter> converter = Make(ENC_US_ASCII, target, nul);
                // A NUL-mode target must hold the three bytes of U+FFFD and a terminator.
                ASSERT_TRUE(JoinedEqualsOneShot(RunPieces(*converter, source, size, 1, nul), expected, nul, size, 4));
            }
        }
    }
    // Streamed in pieces, a substitute cut by the end of a target continues in the next.
    AutoPtr<IWStreamConverter> converter = Make(ENC_US_ASCII, ENC_UTF_8, false);
    // With 2-byte targets the first source gives a EF and BF BD, the second EF BF and BD z, so
    // both substitutes are cut, each at another place.
    EXPECT_EQ(StreamInPieces(*converter, {"a\xE9", "\xE9z"}, 2, 1, false, ENC_UTF_8),
              "a\xEF\xBF\xBD\xEF\xBF\xBDz");
}
