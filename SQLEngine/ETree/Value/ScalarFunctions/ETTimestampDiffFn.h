#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex {
namespace SQLEngine {

// TIMESTAMPDIFF(interval, ts1, ts2): how many of the named intervals ts2 lies after ts1 (negative
// when before). Days, weeks, months, quarters and years count whole units elapsed; seconds,
// minutes and hours count the boundaries between the whole seconds of the two times, whatever
// their fractions. "ScalarFnRangeError" when the nanoseconds between the two do not fit 64 bits.
class ETTimestampDiffFn : public ETTernaryFnT<unsigned char, Support::TDWTimestamp, Support::TDWTimestamp>
{
public:
    using ETTernaryFnT<unsigned char, Support::TDWTimestamp, Support::TDWTimestamp>::ETTernaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETTimestampDiffFn"); }

    // Always the whole value; false. "InvalidFirstArgForTSDiffFn" for an interval text that
    // names none of the intervals.
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
