/*
 * Reads character values in pieces with GetData, or truncated into a bound column, and checks that
 * nothing is lost, repeated or cut inside a code unit. Each test scripts a one-row result, opens
 * it and fetches row 1; the reading position then lives in the cursor, so successive GetData calls
 * continue the same value. The piecewise tests put the pieces or their lengths together until
 * NO_DATA. The bound-column test instead binds before the fetch and looks at the length that the
 * fetch leaves behind.
 */
#include "ODBC/Fakes/CursorFixture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;

namespace
{
typedef ScriptedResult::Cell Cell;

// UTF-16LE bytes of UTF-8 text of the Basic Multilingual Plane.
std::string ToUtf16(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();)
    {
        unsigned int code = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        // Tested before the two-byte case, because a three-byte lead such as 0xE2 is also above
        // 0xC0.
        if (0xE0 <= code)
        {
            code &= 0x0F;
            extra = 2;
        }
        else if (0xC0 <= code)
        {
            code &= 0x1F;
            extra = 1;
        }
        for (int k = 1; k <= extra; ++k)
        {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += 1 + extra;
        out.push_back(static_cast<char>(code & 0xFF));
        out.push_back(static_cast<char>(code >> 8));
    }
    return out;
}

struct PiecewiseCase
{
    const char* name;
    SQLSMALLINT cType;
    // The column holds UTF-16LE rather than UTF-8.
    bool wideSource;
};

class PiecewiseGetDataTest : public CursorFixture, public ::testing::WithParamInterface<PiecewiseCase>
{
protected:
    // Mixes characters of one, two and three UTF-8 bytes, so that some buffer sizes end in the
    // middle of a character. It is 27 characters long: 32 bytes in UTF-8 and 54 in UTF-16.
    static constexpr const char* VALUE = u8"Grüße aus Köln – 0123456789";

    // Depends on the target type alone: the caller must see the same bytes whichever encoding the
    // column holds.
    std::string Expected() const
    {
        return (SQL_C_WCHAR == GetParam().cType) ? ToUtf16(VALUE) : std::string(VALUE);
    }

    std::size_t UnitSize() const { return (SQL_C_WCHAR == GetParam().cType) ? 2 : 1; }

    // Makes a fresh result for each call, so that every buffer size starts at the beginning of the
    // value.
    void OpenValue()
    {
        const bool wide = GetParam().wideSource;
        m_result = &MakeResult({wide ? SQL_WVARCHAR : SQL_VARCHAR}, {100});
        if (wide)
        {
            // Tells the reader how to take the column's bytes, and is set before the row is added
            // and the result opened.
            m_result->Metadata(0)->SetEncoding(Orvex::Support::ENC_UTF_16LE);
        }
        m_result->AddRow({Cell(wide ? ToUtf16(VALUE) : std::string(VALUE))});
        Open(*m_result);
        ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    }

    // The terminated piece in `buffer`, checked to be whole code units and
    // terminated.
    std::string Piece(const std::vector<char>& buffer, SQLLEN size) const
    {
        // Steps by whole units so that the zero high byte of an ASCII character in UTF-16 is not
        // taken for the end. With an odd size such as 5, offsets 0 and 2 are looked at and the
        // last byte is left alone.
        const std::size_t unit = UnitSize();
        std::size_t end = 0;
        while ((end + unit <= static_cast<std::size_t>(size)) &&
               (0 != std::memcmp(buffer.data() + end, "\0\0", unit)))
        {
            end += unit;
        }
        // Fails when the loop ran out of buffer without meeting a zero unit.
        EXPECT_LE(end + unit, static_cast<std::size_t>(size)) << "piece without its terminator";
        return std::string(buffer.data(), end);
    }

    ScriptedResult* m_result = nullptr;
};

// Before C++17 a static constexpr member needs this definition when it is odr-used; from C++17 on
// it is redundant but allowed.
constexpr const char* PiecewiseGetDataTest::VALUE;

// At every buffer size: the pieces put together are the value, each truncated
// piece reports SQL_NO_TOTAL with 01004, the last its own length, and then
// SQL_NO_DATA. A buffer that cannot hold a single character gets nothing and
// loses nothing: a larger buffer then reads on.
TEST_P(PiecewiseGetDataTest, EveryBufferSizeDeliversTheWholeValue)
{
    const std::string expected = Expected();
    // Two more bytes are room for the widest terminator, so the largest sizes take the whole value
    // in one call.
    const SQLLEN largest = static_cast<SQLLEN>(expected.size()) + 2;
    for (SQLLEN size = 0; size <= largest; ++size)
    {
        SCOPED_TRACE("buffer size " + std::to_string(size));
        OpenValue();
        std::string assembled;
        SQLLEN current = size;
        // Bounds the reading in case NO_DATA never comes. 200 is well above the 54 bytes of the
        // longest expected value.
        for (int call = 0; call < 200; ++call)
        {
            // Even at size 0 there are bytes to look at, so the check that nothing was written can
            // read buffer[0].
            std::vector<char> buffer(static_cast<std::size_t>(std::max<SQLLEN>(current, 1)) + 4, '\x55');
            // A figure that no correct call reports, so an indicator left unset fails the checks
            // below.
            SQLLEN ind = 12345;
            const std::string state = GetData(1, GetParam().cType, buffer.data(), current, &ind);
            if ("NO_DATA" == state)
            {
                break;
            }
            // Below one unit not even a terminator fits, so Piece, which insists on one, is not
            // called.
            const std::string piece = (current < static_cast<SQLLEN>(UnitSize())) ? std::string() : Piece(buffer, current);
            if (current < static_cast<SQLLEN>(UnitSize()))
            {
                EXPECT_EQ('\x55', buffer[0]) << "written without room for the terminator";
            }
            if ("01004" == state)
            {
                EXPECT_EQ(SQL_NO_TOTAL, ind);
            }
            else
            {
                ASSERT_EQ("", state);
                // Counts bytes without the terminator, for wide targets too.
                EXPECT_EQ(static_cast<SQLLEN>(piece.size()), ind);
            }
            assembled += piece;
            if (piece.empty() && ("01004" == state))
            {
                // No progress possible at this size: read on with room.
                current = largest + 2;
            }
        }
        EXPECT_EQ(expected, assembled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings,
    PiecewiseGetDataTest,
    ::testing::Values(
        PiecewiseCase{"Utf8ToChar", SQL_C_CHAR, false},
        PiecewiseCase{"Utf8ToWChar", SQL_C_WCHAR, false},
        PiecewiseCase{"Utf16ToWChar", SQL_C_WCHAR, true},
        PiecewiseCase{"Utf16ToChar", SQL_C_CHAR, true}),
    [](const ::testing::TestParamInfo<PiecewiseCase>& info) { return std::string(info.param.name); });

struct SplitCase
{
    const char* name;
    SQLSMALLINT cType;
    // In bytes including the terminator: 4 for char and 8 for wide both leave room for three
    // characters.
    SQLLEN bufferLength;
};

class TenCharactersTest : public CursorFixture, public ::testing::WithParamInterface<SplitCase>
{
};

// Ten characters into room for three: 3, 3, 3, 1, then SQL_NO_DATA.
TEST_P(TenCharactersTest, SplitsIntoThreeThreeThreeOne)
{
    ScriptedResult& result = MakeResult({SQL_VARCHAR}, {20});
    result.AddRow({Cell("0123456789")});
    Open(result);
    ASSERT_EQ(SQL_SUCCESS, Fetch(1));
    const SQLLEN unit = (SQL_C_WCHAR == GetParam().cType) ? 2 : 1;
    std::vector<SQLLEN> lengths;
    std::vector<std::string> states;
    for (;;)
    {
        char buffer[16];
        SQLLEN ind = 0;
        const std::string state = GetData(1, GetParam().cType, buffer, GetParam().bufferLength, &ind);
        if ("NO_DATA" == state)
        {
            break;
        }
        // Ends the test if NO_DATA never comes. A fifth piece still gets through here and then
        // fails the comparison of the lengths.
        ASSERT_LT(lengths.size(), 5u);
        states.push_back(state);
        // A truncated piece reports no length, so three characters are assumed for it. What is
        // really measured is the number of truncated pieces and the length of the last one.
        lengths.push_back((SQL_NO_TOTAL == ind) ? 3 * unit : ind);
        EXPECT_TRUE((SQL_NO_TOTAL == ind) == ("01004" == state));
    }
    EXPECT_EQ((std::vector<SQLLEN>{3 * unit, 3 * unit, 3 * unit, unit}), lengths);
    EXPECT_EQ((std::vector<std::string>{"01004", "01004", "01004", ""}), states);
}

INSTANTIATE_TEST_SUITE_P(
    Targets,
    TenCharactersTest,
    ::testing::Values(
        SplitCase{"Char4", SQL_C_CHAR, 4},
        SplitCase{"WChar8", SQL_C_WCHAR, 8},
        // An odd length never splits a code unit.
        SplitCase{"WChar9", SQL_C_WCHAR, 9}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

struct LengthToEndCase
{
    const char* name;
    SQLSMALLINT cType;
    // The column holds one-byte characters, so this is also the number of characters.
    std::size_t valueBytes;
    // Goes into the driver setting that limits how much further data is fetched to find the
    // length.
    int lookAhead;
    // The bound column's length; SQL_NO_TOTAL when the look-ahead stops short.
    SQLLEN expected;
};

class LengthToEndTest : public CursorFixture, public ::testing::WithParamInterface<LengthToEndCase>
{
};

// A bound column reports the length of a truncated value when it can count
// it, and SQL_NO_TOTAL, never a smaller figure, when it cannot.
TEST_P(LengthToEndTest, BoundColumnReportsTheRemainingLength)
{
    const LengthToEndCase& param = GetParam();
    // A static shared by the whole process, so each case sets its own value before it opens the
    // result.
    Orvex::DSI::DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize = param.lookAhead;
    ScriptedResult& result = MakeResult({SQL_LONGVARCHAR}, {0});
    result.AddRow({Cell(std::string(param.valueBytes, 'q'))});
    Open(result);
    char buffer[100];
    SQLLEN length = 0;
    // Has to come before the fetch, which fills the buffer and raises the warning itself.
    Bind(1, param.cType, buffer, sizeof(buffer), &length);
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, Fetch(1));
    EXPECT_EQ(param.expected, length);
    EXPECT_EQ((std::vector<Diagnostic>{{"01004", 1, 1}}), TakeDiagnostics());
    if (SQL_C_WCHAR == param.cType)
    {
        // Re-encoding never holds more than a chunk of the value.
        EXPECT_EQ(65532, result.largestRequest);
    }
}

// A plain copy reports all 200000 bytes. For wide targets 70000 characters become 140000 bytes,
// and 70000 lies within a chunk of 65532 plus a look-ahead of 65532. 200000 lies beyond both, and
// without look-ahead 70000 exceeds the single chunk, so the length stays unknown.
INSTANTIATE_TEST_SUITE_P(
    LongValues,
    LengthToEndTest,
    ::testing::Values(
        LengthToEndCase{"CopyCountsEverything", SQL_C_CHAR, 200000, 65532, 200000},
        LengthToEndCase{"StreamEndsWithinTheLookAhead", SQL_C_WCHAR, 70000, 65532, 140000},
        LengthToEndCase{"StreamGoesBeyondTheLookAhead", SQL_C_WCHAR, 200000, 65532, SQL_NO_TOTAL},
        LengthToEndCase{"StreamWithoutLookAhead", SQL_C_WCHAR, 70000, 0, SQL_NO_TOTAL}),
    [](const ::testing::TestParamInfo<LengthToEndCase>& info) { return std::string(info.param.name); });
}
