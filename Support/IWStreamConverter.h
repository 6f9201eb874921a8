#pragma once

#include "Support/EncodingType.h"

namespace Orvex {
namespace Support {

// Converts a byte stream from one encoding into another piece by piece, when
// neither side fits in one buffer.
class IWStreamConverter
{
public:
    virtual ~IWStreamConverter() = default;

    // The next source piece; -3 measures it as NUL-terminated text.
    virtual void SetSource(const unsigned char* source, int lengthInBytes) = 0;

    // The next target buffer; its capacity must be given (not -3).
    virtual void SetTarget(unsigned char* target, int capacityInBytes) = 0;

    virtual bool CanConvert(EncodingType source, EncodingType target) const = 0;

    // The bytes written into the current target, or -1 when the target is
    // not full, the source is used up and flush is false (more source wanted).
    virtual int Convert(bool flush) = 0;

    virtual bool HasTargetDataLeft() const = 0;

    // Prepares the converter for a new value.
    virtual void ReInitialize() = 0;
};

} // namespace Support
} // namespace Orvex
