#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// WEEK_ISO(ts): the ISO 8601 week, 1 to 53; weeks begin on Monday and week 1 holds the year's first Thursday.
class ETWeekIsoFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETWeekIsoFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override;
};

} // namespace SQLEngine
} // namespace Orvex
