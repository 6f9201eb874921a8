#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace Orvex::Test {

// The text's lines without their newlines.
inline std::vector<std::string> LinesOf(const std::string& in_text)
{
    std::vector<std::string> lines;
    std::istringstream stream(in_text);
    std::string line;
    while (std::getline(stream, line))
    {
        lines.push_back(line);
    }
    return lines;
}

} // namespace Orvex::Test
