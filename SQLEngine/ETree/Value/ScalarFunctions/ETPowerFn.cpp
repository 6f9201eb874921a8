#include "SQLEngine/ETree/Value/ScalarFunctions/ETPowerFn.h"

#include "SQLEngine/AEBuilder/AEScalarFnMetadataFactory.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"

#include <cmath>

namespace Orvex {
namespace SQLEngine {

namespace {

// The function the range error names.
const char* const FUNCTION_NAME = "POWER";

} // namespace

double ETPowerFn::Compute(double base, int exponent)
{
    AEScalarFnMetadataFactory::ValidatePowerArgs(base, exponent);
    const double result = std::pow(base, static_cast<double>(exponent));
    // +infinity is always refused; -infinity only when it is an overflow of a finite base (an
    // infinite base gives it as its true power).
    if (std::isinf(result) && (result > 0 || std::isfinite(base)))
    {
        throw SESqlErrorException(SESqlError(ScalarFnRangeError), {Support::orvex_wstring(FUNCTION_NAME)});
    }
    return result;
}

} // namespace SQLEngine
} // namespace Orvex
