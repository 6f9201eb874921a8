#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// YEAR(ts): the year, negative before year 1.
class ETYearFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETYearFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override { return value.m_year; }
};

} // namespace SQLEngine
} // namespace Orvex
