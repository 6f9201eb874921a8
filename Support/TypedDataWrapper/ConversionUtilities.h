#pragma once

namespace Orvex {
namespace Support {

class ConversionResult;
class IWarningListener;

// Turns converters' results into diagnostics.
class ConversionUtilities
{
public:
    // Posts truncation warnings (codes 7 and 9) to the listener, when there is
    // one, and throws an ErrorException for every other code. Never deletes
    // the result. `column` and `row` are 0 when unknown.
    static void CheckConversionResultUnsafe(
        IWarningListener* listener, const ConversionResult* result, short column, int row);

    ConversionUtilities() = delete;
};

} // namespace Support
} // namespace Orvex
