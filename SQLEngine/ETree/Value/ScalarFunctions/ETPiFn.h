#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex {
namespace SQLEngine {

// PI(): the double nearest to pi (bits 0x400921FB54442D18) on every row, never NULL.
class ETPiFn : public ETNullaryFn
{
public:
    static constexpr double PI = 3.141592653589793;

    ETPiFn() = default;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETPiFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        *static_cast<double*>(request.GetSqlData()->GetBuffer()) = PI;
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
