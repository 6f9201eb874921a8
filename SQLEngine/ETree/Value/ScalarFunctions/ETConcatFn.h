#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"

namespace Orvex {
namespace SQLEngine {

// CONCAT(a, b): the bytes of a followed by the bytes of b, nothing removed or converted, whatever
// the argument types.
class ETConcatFn : public ETBinaryFnT<unsigned char, unsigned char>
{
public:
    using ETBinaryFnT<unsigned char, unsigned char>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETConcatFn"); }
    // Always the whole value; false.
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
