#pragma once

#include "Support/EncodingType.h"

#include <sql.h>

#include <array>
#include <memory>

namespace Orvex
{
namespace Support
{
/// Wide text narrowed code unit by code unit to one-byte text with a NUL, for
/// the parsers; short texts stay on the stack.
class NarrowedText
{
public:
    NarrowedText() = default;
    NarrowedText(const NarrowedText&) = delete;
    NarrowedText& operator=(const NarrowedText&) = delete;

    /// False when a code unit is 256 or more, which no one-byte text holds.
    bool Narrow(const void* in_text, SQLULEN in_lengthInBytes, EncodingType in_encoding);

    const char* Data() const { return m_large ? m_large.get() : m_local.data(); }

    /// Characters, without the NUL.
    unsigned int Length() const { return m_length; }

private:
    std::array<char, 128> m_local;
    std::unique_ptr<char[]> m_large;
    unsigned int m_length = 0;
};
}
}
