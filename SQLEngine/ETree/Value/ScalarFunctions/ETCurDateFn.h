#pragma once

#include "SQLEngine/ETree/Value/ScalarFunctions/ETClockFnT.h"
#include "Support/TypedDataWrapper/TDWDate.h"

namespace Orvex {
namespace SQLEngine {

// CURDATE() and CURRENT_DATE: today's local date.
class ETCurDateFn : public ETClockFnT<Support::TDWDate>
{
public:
    using ETClockFnT<Support::TDWDate>::ETClockFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCurDateFn"); }
};

} // namespace SQLEngine
} // namespace Orvex
