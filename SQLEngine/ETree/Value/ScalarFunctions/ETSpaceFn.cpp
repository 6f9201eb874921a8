/*
 * Serves SPACE from a buffer filled once. The constructor encodes a single space and repeats it to
 * the maximum count; RetrieveData then only picks a prefix length and passes it on with the
 * request's offset and size limit.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETSpaceFn.h"

#include "DSI/DSITypeUtilities.h"
#include "Support/IWStringConverter.h"
#include "Support/WideStringConverter.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace SQLEngine {

ETSpaceFn::ETSpaceFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes,
    Support::AutoPtr<ETValueList> arguments, Support::EncodingType encoding)
    : ETUnaryFnT<int>(expectedTypes, std::move(arguments))
{
    Support::IWStringConverter& converter = Support::WideStringConverter::GetProcessConverter();
    const Support::orvex_wstring space(" ");
    m_bytesPerSpace = converter.GetLengthAsEncoding(space, encoding);
    m_spaces = Support::AutoArrayPtr<unsigned char>(static_cast<std::size_t>(MAX_SPACES * m_bytesPerSpace));
    unsigned char* slots = m_spaces.Get();
    bool truncated = false;
    converter.ConvertFromWString(space, slots, m_bytesPerSpace, encoding, truncated);
    // Slot 0 already holds the encoded space, so copying starts at slot 1.
    for (std::int32_t i = 1; i < MAX_SPACES; ++i)
    {
        std::memcpy(slots + i * m_bytesPerSpace, slots, static_cast<std::size_t>(m_bytesPerSpace));
    }
}

bool ETSpaceFn::RetrieveData(ETDataRequest& request)
{
    if (RetrieveArgumentsOrNull(request))
    {
        return false;
    }
    // The clamp keeps the prefix inside the buffer: with two bytes per space, a count of 300
    // becomes 255 and gives 510 bytes.
    const std::int32_t count = std::min(std::max(*GetArgBuffer<0>(), 0), MAX_SPACES);
    return DSI::DSITypeUtilities::OutputVarCharStringData(reinterpret_cast<const char*>(m_spaces.Get()),
        static_cast<std::uintptr_t>(count * m_bytesPerSpace), request.GetSqlData(), request.GetOffset(),
        request.GetMaxSize());
}

} // namespace SQLEngine
} // namespace Orvex
