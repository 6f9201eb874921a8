#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"

namespace Orvex {
namespace SQLEngine {

// RAND(): one value per Open, the next draw of the random source, delivered on every row until the
// node is opened again; 0.0 before the first Open. Never NULL.
class ETRand0Fn : public ETNullaryFn
{
public:
    ETRand0Fn() = default;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRand0Fn"); }
    void Open() override;
    bool RetrieveData(ETDataRequest& request) override;

private:
    double m_value = 0.0;
};

} // namespace SQLEngine
} // namespace Orvex
