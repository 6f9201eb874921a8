/*
 * Tests the joining of parameter values that were pushed in several pieces into one contiguous
 * buffer. The table-driven cases run JoinPieces on small lists and look at the type, the length,
 * the bytes and the terminator behind them, or at the error and the untouched list. The size
 * arithmetic is tested apart through AddPieceLength and GetJoinedBufferSize, because lengths near
 * 32 bits could not be tried with real data. JoinAll is then run over a whole cache, keyed by
 * parameter set and then by parameter number, to fix its order and what it leaves behind on an
 * error.
 */
#include "SQLEngine/DSIExt/DSIExtPushedParamJoiner.h"

#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/TypedDataTestSupport.h"
#include "SQLEngine/ThrownError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using SQLEngineTestSupport::ThrownKey;
using Orvex::SQLEngine::DSIExtParameterCacheManager;
using Orvex::SQLEngine::DSIExtPushedParamJoiner;
using Orvex::SQLEngine::PushedParamData;

namespace {

// These are the ODBC codes SQL_VARCHAR, SQL_WVARCHAR, SQL_BINARY, SQL_VARBINARY and SQL_INTEGER,
// and the joiner chooses by them whether pieces may be joined and how long the terminator is.
constexpr std::int16_t VARCHAR_TYPE = 12;
constexpr std::int16_t WVARCHAR_TYPE = -9;
constexpr std::int16_t BINARY_TYPE = -2;
constexpr std::int16_t VARBINARY_TYPE = -3;
constexpr std::int16_t INTEGER_TYPE = 4;

struct Piece
{
    std::int16_t m_sqlType;
    std::string m_bytes;
    // False leaves the buffer pointer null, which is different from a buffer of zero bytes.
    bool m_hasData = true;
};

PushedParamData MakePiece(const Piece& piece)
{
    PushedParamData data;
    data.m_sqlType = piece.m_sqlType;
    // The length counts bytes and not characters, so two UTF-16 units make 4.
    data.m_length = static_cast<std::uint32_t>(piece.m_bytes.size());
    if (piece.m_hasData)
    {
        // The buffer has exactly the size of the value, without room for a terminator. A zero
        // behind a joined value must therefore come from the joiner.
        data.m_data.reset(new unsigned char[piece.m_bytes.size()]);
        std::memcpy(data.m_data.get(), piece.m_bytes.data(), piece.m_bytes.size());
    }
    return data;
}

std::vector<PushedParamData> MakePieces(const std::vector<Piece>& pieces)
{
    std::vector<PushedParamData> out;
    for (const Piece& piece : pieces)
    {
        out.push_back(MakePiece(piece));
    }
    return out;
}

class PushedParamJoinerTest : public ::testing::Test
{
protected:
    // Sets up the shared type data before each test.
    void SetUp() override { Orvex::Support::TypedDataTest::EnsureTypedDataSingletons(); }
};

// Either m_error is set and the list must stay as it was, or the joined bytes and the terminator
// behind them are checked.
struct JoinCase
{
    const char* m_name;
    std::vector<Piece> m_pieces;
    const char* m_error; // null when the join succeeds
    std::string m_bytes; // the joined value
    std::size_t m_terminatorSize; // zero bytes that must follow the value
};

class PushedParamJoinCaseTest : public PushedParamJoinerTest, public ::testing::WithParamInterface<JoinCase>
{
};

TEST_P(PushedParamJoinCaseTest, JoinsIntoOneValueOrRefuses)
{
    const JoinCase& c = GetParam();
    std::vector<PushedParamData> pieces = MakePieces(c.m_pieces);
    // ThrownKey turns the outcome into text: the message key of the error, or "nothing thrown"
    // when the call returns normally.
    const std::string result = ThrownKey([&] { DSIExtPushedParamJoiner::JoinPieces(pieces); });
    if (nullptr != c.m_error)
    {
        EXPECT_EQ(c.m_error, result);
        // A refused parameter keeps its pieces.
        EXPECT_EQ(c.m_pieces.size(), pieces.size());
        return;
    }
    ASSERT_EQ("nothing thrown", result);
    ASSERT_EQ(1u, pieces.size());
    // The joined value takes over the type of the pieces, with the first one as reference.
    EXPECT_EQ(c.m_pieces.front().m_sqlType, pieces[0].m_sqlType);
    // The length leaves the terminator out: "ab", "cd" and "e" give 5, although the buffer holds
    // at least 6 bytes.
    ASSERT_EQ(c.m_bytes.size(), pieces[0].m_length);
    const unsigned char* data = pieces[0].m_data.get();
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(c.m_bytes, std::string(reinterpret_cast<const char*>(data), pieces[0].m_length));
    // Reads past m_length on purpose. A case may therefore only state a terminator size that the
    // buffer really has, which is 0 for a single piece because its buffer ends with the value.
    for (std::size_t i = 0; i < c.m_terminatorSize; ++i)
    {
        EXPECT_EQ(0, data[pieces[0].m_length + i]) << "terminator byte " << i;
    }
}

// Strings with embedded zeros carry an explicit length, since building them from the literal alone
// would stop at the first zero. Character data gets one zero code unit, 1 byte for narrow and 2
// for UTF-16, and binary data gets none. A fixed-length type is refused even when its pieces
// agree, and pieces of different types are refused even when both are character types. An empty
// list is an error too.
INSTANTIATE_TEST_SUITE_P(Pieces, PushedParamJoinCaseTest,
    ::testing::Values(
        // A single piece is left untouched: its length and buffer stay as pushed, unterminated.
        JoinCase{"OneNarrow", {{VARCHAR_TYPE, "abc"}}, nullptr, "abc", 0},
        JoinCase{"ThreeNarrow", {{VARCHAR_TYPE, "ab"}, {VARCHAR_TYPE, "cd"}, {VARCHAR_TYPE, "e"}}, nullptr, "abcde", 1},
        JoinCase{"ThreeUtf16", {{WVARCHAR_TYPE, std::string("a\0b\0", 4)}, {WVARCHAR_TYPE, std::string("c\0", 2)},
                                   {WVARCHAR_TYPE, std::string("d\0e\0", 4)}},
            nullptr, std::string("a\0b\0c\0d\0e\0", 10), 2},
        JoinCase{"ThreeBinary", {{BINARY_TYPE, "\x01\x02"}, {BINARY_TYPE, "\x03\x04"}, {BINARY_TYPE, "\x05\x06"}},
            nullptr, "\x01\x02\x03\x04\x05\x06", 0},
        JoinCase{"PieceWithoutDataAddsNothing",
            {{VARCHAR_TYPE, "ab"}, {VARCHAR_TYPE, "", false}, {VARCHAR_TYPE, "c"}}, nullptr, "abc", 1},
        JoinCase{"Integer", {{INTEGER_TYPE, "1234"}, {INTEGER_TYPE, "5678"}}, "CantPushFixedLengthDataInParts", "", 0},
        JoinCase{"MixedTypes", {{VARCHAR_TYPE, "ab"}, {VARBINARY_TYPE, "cd"}}, "InvalidPushedParamConversion", "", 0},
        JoinCase{"MixedCharacterWidths", {{VARCHAR_TYPE, "ab"}, {WVARCHAR_TYPE, std::string("c\0", 2)}},
            "InvalidPushedParamConversion", "", 0},
        JoinCase{"None", {}, "InvalidPushedParamConversion", "", 0}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.m_name); });

TEST_F(PushedParamJoinerTest, TotalFitsUpToTheLargest32BitLength)
{
    constexpr std::size_t largest = std::numeric_limits<std::uint32_t>::max();
    std::size_t total = 0;
    // Walks up to the limit: 4294967294 plus 1 gives 4294967295, which still fits, and adding 0
    // there is allowed as well.
    DSIExtPushedParamJoiner::AddPieceLength(total, std::numeric_limits<std::uint32_t>::max() - 1);
    DSIExtPushedParamJoiner::AddPieceLength(total, 1);
    EXPECT_EQ(largest, total);
    DSIExtPushedParamJoiner::AddPieceLength(total, 0);
    EXPECT_EQ("PushedParamDataTooLarge", ThrownKey([&] { DSIExtPushedParamJoiner::AddPieceLength(total, 1); }));
    // The refused addition must leave the running total as it was, and not wrapped or partly
    // updated.
    EXPECT_EQ(largest, total);

    // The result depends on the width of size_t: with 64 bits, 4294967295 plus a terminator is an
    // ordinary number, while with 32 bits the sum would wrap to 0.
    if (sizeof(std::size_t) > sizeof(std::uint32_t))
    {
        // The terminator goes beyond the largest length without wrapping to a tiny buffer.
        EXPECT_EQ(largest + 1, DSIExtPushedParamJoiner::GetJoinedBufferSize(largest, 1));
        EXPECT_EQ(largest + 2, DSIExtPushedParamJoiner::GetJoinedBufferSize(largest, 2));
    }
    else
    {
        // Where sizes are 32-bit the largest length leaves no room for a terminator.
        EXPECT_EQ("PushedParamDataTooLarge",
            ThrownKey([&] { DSIExtPushedParamJoiner::GetJoinedBufferSize(largest, 1); }));
    }
    EXPECT_EQ(largest, DSIExtPushedParamJoiner::GetJoinedBufferSize(largest, 0));
    constexpr std::size_t sizeMax = std::numeric_limits<std::size_t>::max();
    // Even the largest size is accepted when no terminator is added, so the check has to look at
    // the sum and not at the size alone.
    EXPECT_EQ(sizeMax, DSIExtPushedParamJoiner::GetJoinedBufferSize(sizeMax, 0));
    EXPECT_EQ("PushedParamDataTooLarge",
        ThrownKey([&] { DSIExtPushedParamJoiner::GetJoinedBufferSize(sizeMax, 1); }));
}

TEST_F(PushedParamJoinerTest, TerminatorIsOneCodeUnitOfTheType)
{
    EXPECT_EQ(1u, DSIExtPushedParamJoiner::GetTerminatorSize(VARCHAR_TYPE));
    EXPECT_EQ(1u, DSIExtPushedParamJoiner::GetTerminatorSize(-1));  // long varchar
    EXPECT_EQ(2u, DSIExtPushedParamJoiner::GetTerminatorSize(WVARCHAR_TYPE));
    EXPECT_EQ(2u, DSIExtPushedParamJoiner::GetTerminatorSize(-8));  // wide char
    // Binary data has no terminator, as a zero byte is a legal part of its value.
    EXPECT_EQ(0u, DSIExtPushedParamJoiner::GetTerminatorSize(VARBINARY_TYPE));
}

TEST_F(PushedParamJoinerTest, PiecesPastTheLargestLengthAreRefusedBeforeAnyBuffer)
{
    // Lengths without data: the refusal must come from the arithmetic, not an allocation.
    std::vector<PushedParamData> pieces(2);
    for (PushedParamData& piece : pieces)
    {
        piece.m_sqlType = VARBINARY_TYPE;
    }
    // Together the two lengths make 4294967296, one more than 32 bits can hold. Kept in 32 bits
    // the sum would be 0.
    pieces[0].m_length = std::numeric_limits<std::uint32_t>::max();
    pieces[1].m_length = 1;
    EXPECT_EQ("PushedParamDataTooLarge", ThrownKey([&] { DSIExtPushedParamJoiner::JoinPieces(pieces); }));
    // The error leaves both pieces in place, as with the other refusals.
    EXPECT_EQ(2u, pieces.size());
}

TEST_F(PushedParamJoinerTest, JoinAllWalksInKeyOrderAndStopsAtTheFirstError)
{
    DSIExtParameterCacheManager::ParameterCache cache;
    // Filled in the reverse of key order, so a walk in order of insertion would join set 2 first
    // and fail the checks below.
    cache[2][1] = MakePieces({{VARCHAR_TYPE, "x"}, {VARCHAR_TYPE, "y"}});
    cache[1][2] = MakePieces({{INTEGER_TYPE, "1234"}, {INTEGER_TYPE, "5678"}});
    cache[1][1] = MakePieces({{VARCHAR_TYPE, "a"}, {VARCHAR_TYPE, "b"}});
    EXPECT_EQ("CantPushFixedLengthDataInParts", ThrownKey([&] { DSIExtPushedParamJoiner::JoinAll(cache); }));
    // Set 1, parameter 1 comes before the failing entry and stays joined, as nothing is rolled
    // back. Set 2 comes after it and still has its two pieces.
    EXPECT_EQ(1u, cache[1][1].size());
    EXPECT_EQ(2u, cache[1][2].size());
    EXPECT_EQ(2u, cache[2][1].size());

    // Removes the entry that failed, so the second run can get through to set 2.
    cache[1].erase(2);
    EXPECT_EQ("nothing thrown", ThrownKey([&] { DSIExtPushedParamJoiner::JoinAll(cache); }));
    ASSERT_EQ(1u, cache[2][1].size());
    // The one remaining piece holds "x" and "y", hence a length of 2.
    EXPECT_EQ(2u, cache[2][1][0].m_length);
    // A joined parameter joins again as itself.
    EXPECT_EQ(2u, cache[1][1][0].m_length);
}

} // namespace
