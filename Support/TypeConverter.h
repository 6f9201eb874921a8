#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace Support {

class SqlData;

// Renders a value held in a raw buffer, described by its ODBC SQL type code, as text.
class TypeConverter
{
public:
    TypeConverter() = delete;

    // Character and binary data are bounded by maxLength; precision is the number of fraction
    // digits of times and timestamps; isUnsigned selects the unsigned reading of integers.
    static std::string ConvertToString(
        const void* value,
        std::int16_t sqlType,
        std::uint32_t dataLength,
        std::uint32_t maxLength,
        std::int16_t precision,
        std::int16_t scale,
        bool isUnsigned);

    static orvex_wstring ConvertToWString(
        const void* value,
        std::int16_t sqlType,
        std::uint32_t dataLength,
        std::uint32_t maxLength,
        std::int16_t precision,
        std::int16_t scale,
        bool isUnsigned);

    // The holder's value as UTF-8 text; a holder of length 0 leaves out unchanged.
    static void ConvertToUTF8String(SqlData& data, std::string& out);
};

} // namespace Support
} // namespace Orvex
