#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"

namespace Orvex {
namespace SQLEngine {

// CHAR(code): the one byte of that value, stored unchanged whatever the result's encoding; NULL
// for a code above 255 taken as unsigned, so for every negative code too.
class ETCharFn : public ETUnaryFnT<int>
{
public:
    using ETUnaryFnT<int>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCharFn"); }
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
