#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// WEEK(ts): 1 to 54; weeks begin on Sunday and week 1 holds January 1.
class ETWeekFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETWeekFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override;
};

} // namespace SQLEngine
} // namespace Orvex
