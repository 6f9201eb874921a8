#pragma once

#include "Support/EncodingType.h"
#include "Support/IWStreamConverter.h"

namespace Orvex {
namespace Support {

class IWStreamConverterFactory
{
public:
    virtual ~IWStreamConverterFactory() = default;

    // A new converter owned by the caller.
    virtual IWStreamConverter* MakeNewWStreamConverter(
        EncodingType source, EncodingType target, bool nulTerminated) = 0;
};

} // namespace Support
} // namespace Orvex
