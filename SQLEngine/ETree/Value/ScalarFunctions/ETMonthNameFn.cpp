/*
 * Names a timestamp's month by giving the base class a month-name format and filling in the tm
 * field that format reads.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETMonthNameFn.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* NAME_FORMAT = "%B";
} // namespace

ETMonthNameFn::ETMonthNameFn(
    const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments)
    : ETDateNameFn(expectedTypes, std::move(arguments), NAME_FORMAT)
{
}

void ETMonthNameFn::SetField(const Support::TDWTimestamp& value, std::tm& time) const
{
    // tm_mon counts from 0: month 1 becomes 0 and month 12 becomes 11.
    time.tm_mon = value.m_month - 1;
}

} // namespace SQLEngine
} // namespace Orvex
