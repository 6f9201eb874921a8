/*
 * Supplies the date-part base with the timestamp's month field as stored, already counted from 1,
 * so no offset is added here.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// MONTH(ts): 1 to 12.
class ETMonthFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETMonthFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override { return value.m_month; }
};

} // namespace SQLEngine
} // namespace Orvex
