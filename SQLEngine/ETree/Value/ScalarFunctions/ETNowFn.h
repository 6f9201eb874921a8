#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex {
namespace SQLEngine {

// NOW(): the local date and time in whole seconds, as CURRENT_TIMESTAMP gives them.
class ETNowFn : public ETClockFnT<Support::TDWTimestamp>
{
public:
    using ETClockFnT<Support::TDWTimestamp>::ETClockFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETNowFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
