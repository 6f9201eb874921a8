/*
 * Turns an integer code into a one-byte string value.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCharFn.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

bool ETCharFn::RetrieveData(ETDataRequest& request)
{
    if (RetrieveArgumentsOrNull(request))
    {
        return false;
    }
    // As unsigned, -1 becomes 4294967295, so the single comparison below rejects negative codes as
    // well as those from 256 up.
    const std::uint32_t code = static_cast<std::uint32_t>(*GetArgBuffer<0>());
    Support::SqlData& result = *request.GetSqlData();
    if (code > 255)
    {
        result.SetNull(true);
        return false;
    }
    result.SetLength(1);
    *static_cast<unsigned char*>(result.GetBuffer()) = static_cast<unsigned char>(code);
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
