#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockPrecisionFnT.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex {
namespace SQLEngine {

// CURRENT_TIME(p): the local time of day with p fraction digits.
class ETCurrentTime1Fn : public ETClockPrecisionFnT<Support::TDWTime>
{
public:
    using ETClockPrecisionFnT<Support::TDWTime>::ETClockPrecisionFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCurrentTime1Fn"); }
};

} // namespace SQLEngine
} // namespace Orvex
