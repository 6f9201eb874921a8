#pragma once

#include <string>

namespace Orvex
{
namespace Support
{
class orvex_wstring;

namespace TDWWideText
{
    /// The text the value parsers read from a wide string: UTF-8, whatever the
    /// application's ANSI encoding, so that digits stay one byte each even when
    /// that encoding is UTF-16 or UTF-32.
    std::string ToParseText(const orvex_wstring& in_text);

    /// Hands the parse text of a wide string to the value's counted narrow Set,
    /// with the arguments that follow the length there.
    template <typename Value, typename... Rest>
    void SetFrom(Value& io_value, const orvex_wstring& in_text, Rest... in_rest)
    {
        const std::string text = ToParseText(in_text);
        io_value.Set(text.data(), static_cast<unsigned int>(text.size()), in_rest...);
    }
}
}
}
