#pragma once

#include "Support/orvex_wstring.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Orvex::SQLEngine::ParserTest {

// A statement written in UTF-8 in the test source, as the parser's text.
inline Support::orvex_wstring Utf8Text(const std::string& bytes)
{
    return Support::orvex_wstring(reinterpret_cast<const unsigned char*>(bytes.data()),
        static_cast<int>(bytes.size()),
        Support::ENC_UTF_8);
}

// A corpus or golden file, whole.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Orvex::SQLEngine::ParserTest
