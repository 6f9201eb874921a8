/*
 * Converts configuration text to numbers in two steps: a strict parse shared by the three
 * settings, then a range check of each setting's own. Text that fails either step gives the
 * default, and the caller is not told.
 */
#include "DSI/DSIMemoryManagerSettings.h"

#include <charconv>
#include <limits>

namespace Orvex::DSI {

namespace {

// Strict unsigned decimal: an optional '+', then only digits, all within the type.
template <typename T>
bool ParseStrictUnsigned(const std::string& text, T& out)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars accepts no '+' itself, so one is skipped here; a lone "+" then leaves nothing and
    // is refused.
    if ((first != last) && ('+' == *first))
    {
        ++first;
    }
    if (first == last)
    {
        return false;
    }
    T value = 0;
    const std::from_chars_result result = std::from_chars(first, last, value);
    // Stopping before last means trailing text: "80%" is refused although 80 was read. A number
    // too large for T fails through ec.
    if ((std::errc() != result.ec) || (last != result.ptr))
    {
        return false;
    }
    out = value;
    return true;
}

bool IsValidMemoryStrategy(std::uint16_t strategy)
{
    return (1 <= strategy) && (strategy <= 3);
}

} // namespace

std::uint16_t DSIMemoryManagerSettings::StrategyFromSetting(const std::string& text)
{
    std::uint16_t strategy = 0;
    if (!ParseStrictUnsigned(text, strategy) || !IsValidMemoryStrategy(strategy))
    {
        return DEFAULT_STRATEGY;
    }
    return strategy;
}

std::uint32_t DSIMemoryManagerSettings::LimitFromSetting(const std::string& text)
{
    std::uint32_t megabytes = 0;
    if (!ParseStrictUnsigned(text, megabytes) || (0 == megabytes))
    {
        return DEFAULT_LIMIT_BYTES;
    }
    // 4095 gives 4293918720, which fits; 4096 gives 4294967296, one above the maximum, and is
    // clamped.
    const std::uint64_t bytes = static_cast<std::uint64_t>(megabytes) << 20;
    if (bytes > std::numeric_limits<std::uint32_t>::max())
    {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return static_cast<std::uint32_t>(bytes);
}

std::uint16_t DSIMemoryManagerSettings::ThresholdPercentFromSetting(const std::string& text)
{
    std::uint32_t percent = 0;
    if (!ParseStrictUnsigned(text, percent) || (percent > 100))
    {
        return DEFAULT_THRESHOLD_PERCENT;
    }
    return static_cast<std::uint16_t>(percent);
}

} // namespace Orvex::DSI
