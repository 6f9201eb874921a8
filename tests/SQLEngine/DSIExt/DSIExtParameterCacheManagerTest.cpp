/*
 * Pieces of pushed parameter data go into a cache keyed by parameter set and then parameter, and
 * the cache is reached through references that callers hold while they use it. Clearing empties it
 * at once when no reference is out; otherwise the clear stays pending until the last reference
 * goes. The helpers hold a reference only for one call, so the tests decide with their own
 * longer-lived reference when a pending clear may take effect.
 */
#include "SQLEngine/DSIExt/DSIExtParameterCacheManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using Orvex::SQLEngine::DSIExtParameterCacheManager;
using Orvex::SQLEngine::PushedParamData;

namespace {

void AddPiece(DSIExtParameterCacheManager& manager, std::uint32_t set, std::uint16_t parameter)
{
    DSIExtParameterCacheManager::ParameterCacheReference reference = manager.GetParameterCacheReference();
    PushedParamData piece;
    piece.m_sqlType = 12;
    piece.m_length = 1;
    piece.m_data.reset(new unsigned char[1]{'a'});
    reference.GetParameterCache()[set][parameter].push_back(std::move(piece));
}

std::size_t SetCount(DSIExtParameterCacheManager& manager)
{
    // The temporary reference lives until the end of the full expression, so the size is read
    // while it is still held.
    return manager.GetParameterCacheReference().GetParameterCache().size();
}

TEST(DSIExtParameterCacheManagerTest, ClearWithoutReaderEmptiesAtOnce)
{
    DSIExtParameterCacheManager manager;
    AddPiece(manager, 1, 1);
    AddPiece(manager, 2, 3);
    ASSERT_EQ(2u, SetCount(manager));
    manager.ClearCache();
    EXPECT_EQ(0u, SetCount(manager));
}

TEST(DSIExtParameterCacheManagerTest, ClearDuringAReadWaitsForTheLastReference)
{
    DSIExtParameterCacheManager manager;
    AddPiece(manager, 1, 1);
    {
        DSIExtParameterCacheManager::ParameterCacheReference reader = manager.GetParameterCacheReference();
        manager.ClearCache();
        EXPECT_EQ(1u, reader.GetParameterCache().size());
        {
            // A copy is a reference of its own.
            DSIExtParameterCacheManager::ParameterCacheReference copy(reader);
        }
        EXPECT_EQ(1u, reader.GetParameterCache().size());
        EXPECT_EQ('a', reader.GetParameterCache()[1][1][0].m_data[0]);
    }
    EXPECT_EQ(0u, SetCount(manager));

    // Emptying clears the pending mark: later pieces stay.
    AddPiece(manager, 1, 1);
    EXPECT_EQ(1u, SetCount(manager));
}

TEST(DSIExtParameterCacheManagerTest, ClearingThreadAgainstPushingThread)
{
    DSIExtParameterCacheManager manager;
    std::atomic<bool> done{false};
    std::thread canceller([&] {
        while (!done.load())
        {
            manager.ClearCache();
        }
    });
    for (std::uint32_t i = 0; i < 2000; ++i)
    {
        DSIExtParameterCacheManager::ParameterCacheReference reference = manager.GetParameterCacheReference();
        // The helper takes a second reference on this thread while the first is held, so taking
        // one must not block on another.
        AddPiece(manager, i % 7, 1);
        // While this reference lives the cache cannot be emptied under it.
        EXPECT_FALSE(reference.GetParameterCache().empty());
    }
    done.store(true);
    canceller.join();
    // The canceller's last clear may have run before the last push, so a final one makes the count
    // certain.
    manager.ClearCache();
    EXPECT_EQ(0u, SetCount(manager));
}

} // namespace
