#pragma once

#include "Support/EncodingType.h"

#include <cstddef>

namespace Orvex
{
namespace Support
{

// Well-formed UTF-8 straight into UTF-16 or UTF-32 of either byte order,
// whole characters only. Ill-formed input is left to the general stream
// converter, so that its substitution rules stay the only ones.
class Utf8Transcoder
{
public:
    enum class Outcome
    {
        Done,     // every source byte converted
        Full,     // the target holds whole characters only and more remain
        IllFormed // nothing may be taken from the target
    };

    // Whether the target is one of the encodings handled here.
    static bool Handles(EncodingType source, EncodingType target);

    static Outcome Transcode(const unsigned char* source, std::size_t length, unsigned char* target,
                             std::size_t capacity, EncodingType encoding, std::size_t& written);
};

} // namespace Support
} // namespace Orvex
