#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockFnT.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex {
namespace SQLEngine {

// CURTIME() and CURRENT_TIME: the local time of day in whole seconds.
class ETCurTimeFn : public ETClockFnT<Support::TDWTime>
{
public:
    using ETClockFnT<Support::TDWTime>::ETClockFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCurTimeFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
