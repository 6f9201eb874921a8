#pragma once

#include "DSI/DSITypeUtilities.h"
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

    // The first offset at or after `start` where `search` occurs, or -1; an empty search is
    // found at `start` itself.
    static int Find(const std::string& value, const std::string& search, int start)
    {
        const std::string::size_type found = value.find(search, static_cast<std::size_t>(start));
        return (std::string::npos == found) ? -1 : static_cast<int>(found);
    }

    // Every occurrence of a non-empty `from`, left to right and without overlap; replaced text
    // is not searched again.
    static std::string Replace(const std::string& value, const std::string& from, const std::string& to)
    {
        if (from.empty())
        {
            return value;
        }
        std::string out;
        std::string::size_type done = 0;
        for (std::string::size_type found = value.find(from); std::string::npos != found;
             found = value.find(from, done))
        {
            out.append(value, done, found - done).append(to);
            done = found + from.size();
        }
        return out.append(value, done, std::string::npos);
    }

    // The piece of the bytes the request asks for (offset, maximum size); true while bytes
    // remain after it. An empty value is passed as such, never as a missing one (read as NULL).
    static bool WritePiece(const unsigned char* bytes, std::size_t length, ETDataRequest& request)
    {
        static const char empty = '\0';
        return DSI::DSITypeUtilities::OutputVarCharStringData(
            (0 == length) ? &empty : reinterpret_cast<const char*>(bytes), length, request.GetSqlData(),
            request.GetOffset(), request.GetMaxSize());
    }

    // The six blank bytes the byte-string trims remove: TAB, LF, VT, FF, CR and SPACE.
    static bool IsBlank(unsigned char byte) { return (' ' == byte) || ((byte >= 0x09) && (byte <= 0x0D)); }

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
    static void WriteJoined(const void* first, std::size_t firstLength, const void* second,
        std::size_t secondLength, Support::SqlData& result)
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

    // An empty search is never found.
    static int Find(const Support::orvex_wstring& value, const Support::orvex_wstring& search, int start)
    {
        return value.Find(search, start);
    }

    static Support::orvex_wstring Replace(
        Support::orvex_wstring value, const Support::orvex_wstring& from, const Support::orvex_wstring& to)
    {
        return value.Replace(from, to);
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
