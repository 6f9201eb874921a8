#pragma once

#include <cstdint>
#include <string>

namespace Orvex::DSI {

// Turns the raw memory-manager settings of the driver configuration into the
// values of driver properties 18, 19 and 23. Bad text never fails: it gives the default.
class DSIMemoryManagerSettings
{
public:
    static constexpr std::uint16_t DEFAULT_STRATEGY = 2;
    static constexpr std::uint32_t DEFAULT_LIMIT_BYTES = 1073741824;  // 1 GiB
    static constexpr std::uint16_t DEFAULT_THRESHOLD_PERCENT = 80;

    // Empty or unparseable text gives 0, which is not a valid strategy: 2 then.
    static std::uint16_t StrategyFromSetting(const std::string& text);

    // Megabytes to bytes. The product is formed in 64 bits; a limit that does
    // not fit the 32-bit property (4096 MB and more) is clamped to its maximum.
    static std::uint32_t LimitFromSetting(const std::string& text);

    // 0 to 100 is taken as it is; anything else gives 80.
    static std::uint16_t ThresholdPercentFromSetting(const std::string& text);
};

} // namespace Orvex::DSI
