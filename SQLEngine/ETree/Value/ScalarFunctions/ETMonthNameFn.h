#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDateNameFn.h"

namespace Orvex {
namespace SQLEngine {

// MONTHNAME(ts): the full name of the month ("January" ... in the C locale).
class ETMonthNameFn : public ETDateNameFn
{
public:
    ETMonthNameFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments);

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETMonthNameFn"); }

protected:
    void SetField(const Support::TDWTimestamp& value, std::tm& time) const override;
};

} // namespace SQLEngine
} // namespace Orvex
