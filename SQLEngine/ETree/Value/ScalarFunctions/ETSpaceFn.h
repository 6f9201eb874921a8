#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/AutoArrayPtr.h"
#include "Support/EncodingType.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// SPACE(count): 0 to 255 spaces in the encoding given at construction (a negative count gives
// none, a larger one 255), handed out as a prefix of spaces encoded once, in pieces when the
// caller asks for pieces.
class ETSpaceFn : public ETUnaryFnT<int>
{
public:
    ETSpaceFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments,
        Support::EncodingType encoding);

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSpaceFn"); }
    // Honours the request's offset and maximum size; true while part of the value remains.
    bool RetrieveData(ETDataRequest& request) override;

private:
    static constexpr std::int32_t MAX_SPACES = 255;

    Support::AutoArrayPtr<unsigned char> m_spaces;
    std::int32_t m_bytesPerSpace;
};

} // namespace SQLEngine
} // namespace Orvex
