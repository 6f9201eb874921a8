#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// SECOND(ts): 0 to 59; the fraction is not counted.
class ETSecondFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSecondFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override { return value.m_second; }
};

} // namespace SQLEngine
} // namespace Orvex
