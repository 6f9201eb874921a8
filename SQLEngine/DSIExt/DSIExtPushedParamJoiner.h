#pragma once

#include "SQLEngine/DSIExt/DSIExtParameterCacheManager.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// Joins the pieces pushed for each parameter into one value before execution.
class DSIExtPushedParamJoiner
{
public:
    // Joins every parameter of every set in key order. A parameter entry without pieces
    // raises "InvalidPushedParamConversion". An error stops the walk: parameters joined
    // before it stay joined, the rest stay as they were.
    static void JoinAll(DSIExtParameterCacheManager::ParameterCache& cache);

    // Replaces two or more pieces by one holding their bytes in order; one piece stays as
    // it is. Only character and binary values may come in pieces
    // ("CantPushFixedLengthDataInParts"), all of one SQL type ("InvalidPushedParamConversion").
    // A character value keeps one zero code unit after its bytes, not counted in its length.
    static void JoinPieces(std::vector<PushedParamData>& pieces);

    // Adds a piece's length to the running total; a total that no longer fits the 32-bit
    // length raises "PushedParamDataTooLarge" and leaves the total as it was.
    static void AddPieceLength(std::size_t& total, std::uint32_t length);

    // The bytes to allocate for a joined value of `total` bytes and its terminator; refuses
    // ("PushedParamDataTooLarge") a size the address space cannot hold.
    static std::size_t GetJoinedBufferSize(std::size_t total, std::size_t terminatorSize);

    // The size of the zero code unit kept after a joined value of the type: none for binary,
    // two bytes for wide characters, one for other characters.
    static std::size_t GetTerminatorSize(std::int16_t sqlType);

    DSIExtPushedParamJoiner() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
