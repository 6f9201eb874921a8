/*
 * Turns the pieces pushed for each parameter into one PushedParamData, walking the cache set by
 * set. JoinPieces checks the type and the total length of all pieces first, then allocates once,
 * copies, and swaps the result in at the very end, so an error leaves that parameter's pieces
 * untouched. The functions keep no state between calls.
 */
#include "SQLEngine/DSIExt/DSIExtPushedParamJoiner.h"

#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <cstring>
#include <limits>

namespace Orvex {
namespace SQLEngine {

namespace {

Support::SqlDataTypeUtilities& TypeUtilities()
{
    return *Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

[[noreturn]] void Raise(SESqlErrorType type)
{
    throw SESqlErrorException(SESqlError(type));
}

} // namespace

void DSIExtPushedParamJoiner::JoinAll(DSIExtParameterCacheManager::ParameterCache& cache)
{
    for (auto& parameterSet : cache)
    {
        for (auto& parameter : parameterSet.second)
        {
            JoinPieces(parameter.second);
        }
    }
}

void DSIExtPushedParamJoiner::JoinPieces(std::vector<PushedParamData>& pieces)
{
    if (pieces.empty())
    {
        Raise(InvalidPushedParamConversion);
    }
    // A single piece leaves before the type check, so a fixed-length value is accepted as long as
    // it arrives whole. No terminator is added to it here.
    if (1 == pieces.size())
    {
        return;
    }
    const std::int16_t sqlType = pieces.front().m_sqlType;
    if (!TypeUtilities().IsCharacterOrBinaryType(sqlType))
    {
        Raise(CantPushFixedLengthDataInParts);
    }
    std::size_t total = 0;
    for (const PushedParamData& piece : pieces)
    {
        if (piece.m_sqlType != sqlType)
        {
            Raise(InvalidPushedParamConversion);
        }
        AddPieceLength(total, piece.m_length);
    }

    const std::size_t terminatorSize = GetTerminatorSize(sqlType);
    PushedParamData joined;
    joined.m_sqlType = sqlType;
    joined.m_length = static_cast<std::uint32_t>(total);
    const std::size_t bufferSize = GetJoinedBufferSize(total, terminatorSize);
    joined.m_data.reset(new unsigned char[bufferSize]);
    std::size_t offset = 0;
    for (const PushedParamData& piece : pieces)
    {
        if (piece.m_data)
        {
            std::memcpy(joined.m_data.get() + offset, piece.m_data.get(), piece.m_length);
            offset += piece.m_length;
        }
    }
    // Pieces without data add nothing to the bytes.
    joined.m_length = static_cast<std::uint32_t>(offset);
    // Two wide pieces of 4 and 2 bytes give a total of 6 and a buffer of 8, so bytes 6 and 7
    // become the terminator.
    std::memset(joined.m_data.get() + offset, 0, bufferSize - offset);
    pieces.clear();
    pieces.push_back(std::move(joined));
}

void DSIExtPushedParamJoiner::AddPieceLength(std::size_t& total, std::uint32_t length)
{
    constexpr std::size_t limit = std::numeric_limits<std::uint32_t>::max();
    // Compares with the room left instead of adding first, which could wrap where size_t has 32
    // bits. With a total of 4294967290 the room is 5, so a piece of 10 bytes is refused.
    if ((total > limit) || (length > limit - total))
    {
        Raise(PushedParamDataTooLarge);
    }
    total += length;
}

std::size_t DSIExtPushedParamJoiner::GetJoinedBufferSize(std::size_t total, std::size_t terminatorSize)
{
    if (terminatorSize > std::numeric_limits<std::size_t>::max() - total)
    {
        Raise(PushedParamDataTooLarge);
    }
    return total + terminatorSize;
}

std::size_t DSIExtPushedParamJoiner::GetTerminatorSize(std::int16_t sqlType)
{
    if (!TypeUtilities().IsAnyCharacterType(sqlType))
    {
        return 0;
    }
    return TypeUtilities().IsWideCharacterType(sqlType) ? 2 : 1;
}

} // namespace SQLEngine
} // namespace Orvex
