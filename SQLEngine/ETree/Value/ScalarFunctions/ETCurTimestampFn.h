#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex {
namespace SQLEngine {

// CURRENT_TIMESTAMP: the local date and time in whole seconds.
class ETCurTimestampFn : public ETClockFnT<Support::TDWTimestamp>
{
public:
    using ETClockFnT<Support::TDWTimestamp>::ETClockFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCurTimestampFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
