#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockPrecisionFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex {
namespace SQLEngine {

// CURRENT_TIMESTAMP(p): the local date and time with p fraction digits.
class ETCurTimestamp1Fn : public ETClockPrecisionFnT<Support::TDWTimestamp>
{
public:
    using ETClockPrecisionFnT<Support::TDWTimestamp>::ETClockPrecisionFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCurTimestamp1Fn"); }
};

} // namespace SQLEngine
} // namespace Orvex
