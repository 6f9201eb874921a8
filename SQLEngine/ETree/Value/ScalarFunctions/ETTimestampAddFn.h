#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/orvex_int128.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// TIMESTAMPADD(interval, count, ts): ts moved by count units of the named interval with calendar
// arithmetic; a field that overflows carries into the next larger unit, and a day past the end
// of the resulting month becomes its last day. "ScalarFnYearRangeError" with the year that
// would result when it leaves -4713 to 9999.
class ETTimestampAddFn : public ETTernaryFnT<unsigned char, std::int64_t, Support::TDWTimestamp>
{
public:
    using ETTernaryFnT<unsigned char, std::int64_t, Support::TDWTimestamp>::ETTernaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETTimestampAddFn"); }

    // Always the whole value; false. "InvalidFirstArgForTSAddFn" for an interval text that names
    // none of the intervals.
    bool RetrieveData(ETDataRequest& request) override;

private:
    // Each changes `value` in place by the current amount, which the carry into the next unit
    // replaces.
    void AdjustFraction(Support::TDWTimestamp* value);
    void AdjustSecond(Support::TDWTimestamp* value);
    void AdjustMinute(Support::TDWTimestamp* value);
    void AdjustHour(Support::TDWTimestamp* value);
    void AdjustDay(Support::TDWTimestamp* value);
    void AddWeek(Support::TDWTimestamp* value);
    void AdjustMonth(Support::TDWTimestamp* value);
    void AddQuarter(Support::TDWTimestamp* value);
    void AdjustYear(Support::TDWTimestamp* value);

    // Adds the amount to a time-of-day field of `unit` values; true when a carry is left, which
    // becomes the amount.
    template <typename FieldT>
    bool Carry(FieldT& field, std::int64_t unit);

    // Wide enough that no count, however large, takes the sums and products of the amount out of
    // range: such a count ends in the year-range error with the year it would give.
    Support::orvex_int128 m_amount = 0;
};

} // namespace SQLEngine
} // namespace Orvex
