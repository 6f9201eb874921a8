#pragma once

#include "SQLEngine/ETree/Value/ETNullaryFn.h"

namespace Orvex {
namespace SQLEngine {

// NULL(): NULL in every row.
class ETNullFn : public ETNullaryFn
{
public:
    ETNullFn() = default;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETNullFn"); }
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
