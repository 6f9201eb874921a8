// Joining data-at-execution pieces: 10,000 pieces of 64 KiB of one character parameter
// joined into one value, beside a plain copy of the same bytes into one buffer.

#include "SQLEngine/DSIExt/DSIExtPushedParamJoiner.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

using Orvex::SQLEngine::DSIExtParameterCacheManager;
using Orvex::SQLEngine::DSIExtPushedParamJoiner;
using Orvex::SQLEngine::PushedParamData;

namespace {

// Together the pieces hold 10000 * 65536 = 655360000 bytes. Each iteration holds that much in
// pieces and needs about as much again for a separately allocated joined value, so raising either
// constant raises memory use quickly.
const std::size_t PIECES = 10000;
const std::uint32_t PIECE_SIZE = 65536;

// Each piece owns its own heap block. Filling it writes to the memory before timing starts, and
// the letter changes per piece: piece 0 is all a, piece 25 all z, and piece 26 a again.
std::vector<PushedParamData> MakePieces()
{
    std::vector<PushedParamData> pieces(PIECES);
    for (std::size_t i = 0; i < PIECES; ++i)
    {
        pieces[i].m_sqlType = 12;
        pieces[i].m_length = PIECE_SIZE;
        pieces[i].m_data.reset(new unsigned char[PIECE_SIZE]);
        std::memset(pieces[i].m_data.get(), 'a' + static_cast<int>(i % 26), PIECE_SIZE);
    }
    return pieces;
}

// Installs the utilities only when none are present, so an instance set up elsewhere in the same
// program stays in place.
void EnsureTypeUtilities()
{
    if (nullptr == Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance)
    {
        Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::SetInstance(
            new Orvex::Support::SqlDataTypeUtilities());
    }
}

void BM_FinalizePushedParamData(benchmark::State& state)
{
    EnsureTypeUtilities();
    for (auto _ : state)
    {
        state.PauseTiming();
        DSIExtParameterCacheManager::ParameterCache cache;
        // The pieces are made anew for each iteration because JoinAll works on the cache in place.
        // Building them takes long, so the clock is stopped meanwhile.
        cache[1][1] = MakePieces();
        state.ResumeTiming();
        DSIExtPushedParamJoiner::JoinAll(cache);
        // The first element is read after the join, so the list must not be empty at that point.
        benchmark::DoNotOptimize(cache[1][1][0].m_data.get());
        state.PauseTiming();
        // Releases what remains in the cache with the clock stopped, leaving JoinAll as the timed
        // work.
        cache.clear();
        state.ResumeTiming();
    }
    // Both benchmarks report the same byte count per iteration, so their throughput figures
    // compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PIECES * PIECE_SIZE);
}
BENCHMARK(BM_FinalizePushedParamData)->Unit(benchmark::kMillisecond);

// The baseline: one allocation of the whole value and a copy of every piece, freeing each.
void BM_PlainJoinBaseline(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<PushedParamData> pieces = MakePieces();
        state.ResumeTiming();
        // The extra byte is for the terminating zero written after the loop, at index 655360000.
        std::unique_ptr<unsigned char[]> joined(new unsigned char[PIECES * PIECE_SIZE + 1]);
        for (std::size_t i = 0; i < PIECES; ++i)
        {
            // Pieces have equal size, so piece i starts at i * PIECE_SIZE; piece 2 goes to offset
            // 131072. Pieces of varying length would need a running offset.
            std::memcpy(joined.get() + i * PIECE_SIZE, pieces[i].m_data.get(), PIECE_SIZE);
        }
        joined[PIECES * PIECE_SIZE] = 0;
        // Frees the source pieces while the clock runs, so 10000 releases are part of the
        // baseline.
        pieces.clear();
        benchmark::DoNotOptimize(joined.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PIECES * PIECE_SIZE);
}
BENCHMARK(BM_PlainJoinBaseline)->Unit(benchmark::kMillisecond);

} // namespace
