#pragma once

namespace Orvex {
namespace Support {

class ConversionResult;

// The results of the interval kernels whose specifier follows the sign of
// the value; each is new and owned by the caller.
class IntervalConversionResults
{
public:
    // "IntervalFieldOverflow": the value is too long on its own side.
    static ConversionResult* FieldOverflow(bool isNegative);

    // "FractionalTrunc": dropping digits moved the value toward zero.
    static ConversionResult* FractionCut(bool isNegative);
};

} // namespace Support
} // namespace Orvex
