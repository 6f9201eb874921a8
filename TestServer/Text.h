#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace Orvex
{
namespace TestServer
{

// ASCII lower case: Impala identifiers and type names compare without case.
inline std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace TestServer
} // namespace Orvex
