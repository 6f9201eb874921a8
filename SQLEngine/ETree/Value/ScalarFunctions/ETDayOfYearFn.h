/*
 * Computes a day's position within its year from the calendar date alone.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"

namespace Orvex {
namespace SQLEngine {

// DAYOFYEAR(ts): 1 to 366.
class ETDayOfYearFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDayOfYearFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override
    {
        // The year matters for leap days: 1 March is day 60 in 2023 but 61 in 2024.
        return ETScalarUtils::CalculateDayOfYear(value.m_year, value.m_month, value.m_day);
    }
};

} // namespace SQLEngine
} // namespace Orvex
