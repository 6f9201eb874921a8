#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>

namespace Orvex::Support {
class SqlData;
}

namespace Orvex::DSI {

// Piecewise text output into value holders, hexadecimal conversion and default type names.
//
// The Output functions write one piece of a value into the holder: from byte
// offset of the value, at most maxSize bytes (-1: no limit). They answer true
// while bytes remain after the piece. A null input marks the holder NULL; any
// other input clears the mark. Wide text is written in the encoding of the
// holder's type, pieces ending on whole code points; a piece never comes back
// empty while bytes remain and maxSize allows one, so a caller that loops on
// "more" always progresses (a code point larger than maxSize is then split).
class DSITypeUtilities
{
public:
    static bool OutputWVarCharStringData(
        const Support::orvex_wstring* in,
        Support::SqlData* out,
        std::intptr_t offset,
        std::intptr_t maxSize);

    static bool OutputWVarCharStringData(
        const Support::orvex_wstring& in,
        Support::SqlData* out,
        std::intptr_t offset,
        std::intptr_t maxSize);

    // Bytes as they are, no conversion.
    static bool OutputVarCharStringData(
        const char* in,
        std::uintptr_t length,
        Support::SqlData* out,
        std::intptr_t offset,
        std::intptr_t maxSize);

    static bool OutputVarCharStringData(
        const std::string& in,
        Support::SqlData* out,
        std::intptr_t offset,
        std::intptr_t maxSize);

    static bool OutputVarCharStringData(
        const std::string* in,
        Support::SqlData* out,
        std::intptr_t offset,
        std::intptr_t maxSize);

    // 2 * length upper-case digits, high nibble first; no terminator.
    static void BinaryToHexString(const void* in, std::uintptr_t length, char* out);

    // An odd length or a non-hexadecimal character throws; the bytes before
    // a bad character stay written.
    static void HexStringToBinary(const char* in, std::uintptr_t length, void* out);

    static void GetDefaultTypeName(short sqlType, Support::orvex_wstring& out);
};

} // namespace Orvex::DSI
