/*
 * Delivers a timestamp's hour field through the date-part frame.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// HOUR(ts): 0 to 23.
class ETHourFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETHourFn"); }

protected:
    // Runs only for a non-NULL argument, and a DATE argument gives 0 because it arrives as
    // midnight.
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override { return value.m_hour; }
};

} // namespace SQLEngine
} // namespace Orvex
