#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace Orvex {
namespace SQLEngine {

// How the two instances of a string function read a character argument and write a character
// result: the byte-string instance takes the holder's bytes as they are and counts bytes; the
// wide instance decodes with the holder's encoding and counts UTF-16 code units.
template <typename StringT>
struct ETStringFnTraits;

// Positions and counts in units of either instance: out-of-range values are clamped, never refused.
struct ETStringFnPositions
{
    // The 0-based unit of a 1-based start: 0 for a start of 0 or below, at most `length`.
    static int Start(std::int32_t start, int length)
    {
        const std::int64_t p = static_cast<std::int64_t>(start) - 1;
        return (p <= 0) ? 0 : static_cast<int>(std::min<std::int64_t>(p, length));
    }

    // A count of 0 to `limit` units.
    static int Count(std::int32_t count, int limit) { return (count <= 0) ? 0 : std::min<int>(count, limit); }
};

template <>
struct ETStringFnTraits<std::string> : ETStringFnPositions
{
    static int Length(const std::string& value) { return static_cast<int>(value.size()); }
    static std::string Substr(const std::string& value, int start, int count)
    {
        return value.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    }

    static std::string Read(Support::SqlData& holder)
    {
        const unsigned int length = holder.GetLength();
        return (0 == length) ? std::string() : std::string(static_cast<const char*>(holder.GetBuffer()), length);
    }

    static void Write(const std::string& value, Support::SqlData& result)
    {
        WriteJoined(value.data(), value.size(), nullptr, 0, result);
    }

    // One length change, then the two pieces one after the other: growing the holder discards
    // its old bytes, so the length comes first.
    static void WriteJoined(
        const void* first, std::size_t firstLength, const void* second, std::size_t secondLength, Support::SqlData& result)
    {
        result.SetLength(static_cast<unsigned int>(firstLength + secondLength));
        unsigned char* out = static_cast<unsigned char*>(result.GetBuffer());
        if (0 != firstLength)
        {
            std::memcpy(out, first, firstLength);
        }
        if (0 != secondLength)
        {
            std::memcpy(out + firstLength, second, secondLength);
        }
    }
};

template <>
struct ETStringFnTraits<Support::orvex_wstring> : ETStringFnPositions
{
    static int Length(const Support::orvex_wstring& value) { return value.GetLength(); }
    static Support::orvex_wstring Substr(const Support::orvex_wstring& value, int start, int count)
    {
        return value.Substr(start, count);
    }

    // An empty value decodes to the empty string, never to the null string.
    static Support::orvex_wstring Read(Support::SqlData& holder)
    {
        const unsigned int length = holder.GetLength();
        if (0 == length)
        {
            return Support::orvex_wstring("");
        }
        return Support::orvex_wstring(static_cast<const unsigned char*>(holder.GetBuffer()), static_cast<int>(length),
            holder.GetMetadata()->GetEncoding());
    }

    static void Write(const Support::orvex_wstring& value, Support::SqlData& result)
    {
        Support::ConvertWStringToSqlData(value, result);
    }

    // The argument decoded, changed in place by `map` (a case mapping or a trim), and written.
    static void WriteMapped(
        Support::SqlData& argument, Support::orvex_wstring& (Support::orvex_wstring::*map)(), ETDataRequest& result)
    {
        Support::orvex_wstring text = Read(argument);
        (text.*map)();
        Write(text, *result.GetSqlData());
    }
};

} // namespace SQLEngine
} // namespace Orvex
