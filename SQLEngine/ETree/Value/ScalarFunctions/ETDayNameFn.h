#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETDateNameFn.h"

namespace Orvex {
namespace SQLEngine {

// DAYNAME(ts): the full name of the weekday ("Sunday" ... in the C locale).
class ETDayNameFn : public ETDateNameFn
{
public:
    ETDayNameFn(const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments);

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDayNameFn"); }

protected:
    void SetField(const Support::TDWTimestamp& value, std::tm& time) const override;
};

} // namespace SQLEngine
} // namespace Orvex
