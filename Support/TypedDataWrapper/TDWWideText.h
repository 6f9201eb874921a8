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
}
}
}
