/*
 * Supplies the date-part base with the timestamp's minute field, widened to int32 and passed on as
 * stored, with no range check here.
 */
#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDatePartFn.h"

namespace Orvex {
namespace SQLEngine {

// MINUTE(ts): 0 to 59.
class ETMinuteFn : public ETDatePartFn
{
public:
    using ETDatePartFn::ETDatePartFn;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETMinuteFn"); }

protected:
    std::int32_t Calculate(const Support::TDWTimestamp& value) const override { return value.m_minute; }
};

} // namespace SQLEngine
} // namespace Orvex
