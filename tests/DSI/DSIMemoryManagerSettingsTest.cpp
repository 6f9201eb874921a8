/*
 * Checks how setting texts for the memory manager become numbers: a strategy, a limit in bytes and
 * a threshold percentage. Texts that don't parse or are out of range give a default, which is 2, 1
 * GiB and 80 respectively, while limits too large for 32 bits are capped.
 */
#include "DSI/DSIMemoryManagerSettings.h"

#include <gtest/gtest.h>

using Orvex::DSI::DSIMemoryManagerSettings;

namespace {

TEST(DSIMemoryManagerSettings, Strategy)
{
    EXPECT_EQ(2, DSIMemoryManagerSettings::StrategyFromSetting(""));
    EXPECT_EQ(2, DSIMemoryManagerSettings::StrategyFromSetting("abc"));
    EXPECT_EQ(2, DSIMemoryManagerSettings::StrategyFromSetting("0"));
    EXPECT_EQ(2, DSIMemoryManagerSettings::StrategyFromSetting("4"));
    EXPECT_EQ(2, DSIMemoryManagerSettings::StrategyFromSetting("70000"));
    EXPECT_EQ(2, DSIMemoryManagerSettings::StrategyFromSetting("-1"));
    EXPECT_EQ(1, DSIMemoryManagerSettings::StrategyFromSetting("1"));
    EXPECT_EQ(3, DSIMemoryManagerSettings::StrategyFromSetting("+3"));
}

TEST(DSIMemoryManagerSettings, LimitInBytes)
{
    // The setting counts mebibytes: 512 * 1048576 = 536870912.
    EXPECT_EQ(536870912u, DSIMemoryManagerSettings::LimitFromSetting("512"));
    EXPECT_EQ(1073741824u, DSIMemoryManagerSettings::LimitFromSetting("0"));
    EXPECT_EQ(1073741824u, DSIMemoryManagerSettings::LimitFromSetting("x"));
    EXPECT_EQ(1073741824u, DSIMemoryManagerSettings::LimitFromSetting(""));
    // A trailing blank invalidates the whole text; the leading 12 is not used.
    EXPECT_EQ(1073741824u, DSIMemoryManagerSettings::LimitFromSetting("12 "));
    // The largest limit that still fits. The unsigned suffix matters, as 4095 << 20 would overflow
    // a signed 32-bit int.
    EXPECT_EQ(4095u << 20, DSIMemoryManagerSettings::LimitFromSetting("4095"));
}

TEST(DSIMemoryManagerSettings, LimitOf4GiBOrMoreIsClampedNotWrapped)
{
    // 4096 MiB is 2^32 bytes, one more than 32 bits can hold, and would wrap to 0 without the cap.
    EXPECT_EQ(0xFFFFFFFFu, DSIMemoryManagerSettings::LimitFromSetting("4096"));
    EXPECT_EQ(0xFFFFFFFFu, DSIMemoryManagerSettings::LimitFromSetting("8192"));
    EXPECT_EQ(0xFFFFFFFFu, DSIMemoryManagerSettings::LimitFromSetting("4294967295"));
    // Here the number itself no longer fits in 32 bits, so it counts as invalid and gives the
    // default, not the cap.
    EXPECT_EQ(1073741824u, DSIMemoryManagerSettings::LimitFromSetting("4294967296"));
}

TEST(DSIMemoryManagerSettings, ThresholdPercent)
{
    EXPECT_EQ(100, DSIMemoryManagerSettings::ThresholdPercentFromSetting("100"));
    EXPECT_EQ(80, DSIMemoryManagerSettings::ThresholdPercentFromSetting("101"));
    // Zero is a valid percentage, whereas a limit of 0 gives the default.
    EXPECT_EQ(0, DSIMemoryManagerSettings::ThresholdPercentFromSetting("0"));
    EXPECT_EQ(80, DSIMemoryManagerSettings::ThresholdPercentFromSetting(""));
    EXPECT_EQ(80, DSIMemoryManagerSettings::ThresholdPercentFromSetting("ten"));
}

} // namespace
