/*
 * Repeats a byte string into the request's own buffer: NULL and negative counts leave early, then
 * the total size is checked before the result is sized and filled.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRepeatFn.h"

#include "SQLEngine/SESqlEngineException.h"

#include <cstring>
#include <string>

namespace Orvex {
namespace SQLEngine {

bool ETRepeatFn::RetrieveData(ETDataRequest& request)
{
    if (RetrieveArgumentsOrNull(request))
    {
        return false;
    }
    const std::int32_t count = *GetArgBuffer<1>();
    Support::SqlData& result = *request.GetSqlData();
    if (count < 0)
    {
        result.SetNull(true);
        return false;
    }
    Support::SqlData& text = GetArgData(0);
    const std::uint64_t length = text.GetLength();
    // The count is not negative here, so the cast keeps its value; 65536 bytes times 65536 gives
    // 4294967296, where 32 bits would wrap to 0.
    const std::uint64_t total = length * static_cast<std::uint64_t>(count);
    if (total > MAX_RESULT_BYTES)
    {
        throw SESqlEngineException(Support::DIAG_22001, "RepeatResultTooLong",
            {Support::orvex_wstring(std::to_string(total)), Support::orvex_wstring(std::to_string(MAX_RESULT_BYTES))});
    }
    // Sized before GetBuffer is called, so the pointer is taken for the full length.
    result.SetLength(static_cast<unsigned int>(total));
    unsigned char* out = static_cast<unsigned char*>(result.GetBuffer());
    const unsigned char* bytes = static_cast<const unsigned char*>(text.GetBuffer());
    // An empty text skips the loop, which could otherwise run 2147483647 times copying nothing.
    for (std::int32_t i = 0; i < count && 0 != length; ++i)
    {
        std::memcpy(out + i * length, bytes, static_cast<std::size_t>(length));
    }
    return false;
}

} // namespace SQLEngine
} // namespace Orvex
