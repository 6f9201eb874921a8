/*
 * Computes a weekday number from a timestamp's calendar date, ignoring its time of day.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"

namespace Orvex {
namespace SQLEngine {

// DAYOFWEEK(ts): 1 Sunday to 7 Saturday.
class ETDayOfWeekFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDayOfWeekFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override
    {
        // The helper counts from 0 for Sunday, so adding 1 turns Saturday's 6 into 7.
        return ETScalarUtils::CalculateDayOfWeek(value.m_year, value.m_month, value.m_day) + 1;
    }
};

} // namespace SQLEngine
} // namespace Orvex
