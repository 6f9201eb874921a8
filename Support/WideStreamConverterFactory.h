#pragma once

#include "Support/IWStreamConverterFactory.h"

namespace Orvex {
namespace Support {

// Chooses a copying converter when no conversion is needed and the copy keeps
// every character whole, a converting one otherwise.
class WideStreamConverterFactory : public IWStreamConverterFactory
{
public:
    IWStreamConverter* MakeNewWStreamConverter(EncodingType source, EncodingType target, bool nulTerminated) override;
};

} // namespace Support
} // namespace Orvex
