#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// QUARTER(ts): 1 to 4; a month past 9 counts as the fourth quarter.
class ETQuarterFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETQuarterFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override
    {
        return (value.m_month <= 3) ? 1 : (value.m_month <= 6) ? 2 : (value.m_month <= 9) ? 3 : 4;
    }
};

} // namespace SQLEngine
} // namespace Orvex
