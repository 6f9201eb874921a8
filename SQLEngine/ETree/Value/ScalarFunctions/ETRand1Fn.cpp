/*
 * Reseeds the shared random source from the row's argument and writes the first draw, so with the
 * driver's own generator equal seeds give equal values.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRand1Fn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomSource.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

bool ETRand1Fn::RetrieveData(ETDataRequest& request)
{
    if (!RetrieveArgumentsOrNull(request))
    {
        const std::uint32_t seed = static_cast<std::uint32_t>(*GetArgBuffer<0>());
        *static_cast<double*>(request.GetSqlData()->GetBuffer()) = ETRandomSource::GetInstance().SeedAndDraw(seed);
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
