/*
 * Delivers a timestamp's day field through the date-part frame, which handles reading and NULL.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// DAYOFMONTH(ts): 1 to 31.
class ETDayOfMonthFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDayOfMonthFn"); }

protected:
    // The stored day already counts from 1, so it is returned unshifted.
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override { return value.m_day; }
};

} // namespace SQLEngine
} // namespace Orvex
