/*
 * Supplies the weekday directive and field to the date-name frame.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETDayNameFn.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETScalarUtils.h"

namespace Orvex {
namespace SQLEngine {

namespace {
// A string literal lives for the whole program, as the base keeps only the pointer.
constexpr const char* NAME_FORMAT = "%A";
} // namespace

ETDayNameFn::ETDayNameFn(
    const std::vector<Support::SqlTypeMetadata*>& expectedTypes, Support::AutoPtr<ETValueList> arguments)
    : ETDateNameFn(expectedTypes, std::move(arguments), NAME_FORMAT)
{
}

void ETDayNameFn::SetField(const Support::TDWTimestamp& value, std::tm& time) const
{
    // Both sides count from 0 for Sunday, so no shift is needed.
    time.tm_wday = ETScalarUtils::CalculateDayOfWeek(value.m_year, value.m_month, value.m_day);
}

} // namespace SQLEngine
} // namespace Orvex
