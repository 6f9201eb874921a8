#pragma once

#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace Support {

class SqlData;

// Gives the length of a character value without its trailing blanks and
// tabs, for comparisons that ignore them. One trimmer per encoding and
// comparison, used by one thread at a time.
class RightTrimmer
{
public:
    // The trimmed bytes and their length in bytes; a NULL value gives a null
    // pointer.
    using Result = std::pair<const unsigned char*, std::uint32_t>;

    virtual ~RightTrimmer() = default;

    virtual Result RightTrim(SqlData& value) = 0;

    static AutoPtr<RightTrimmer> CreateRightTrimmer(EncodingType encoding);
};

} // namespace Support
} // namespace Orvex
