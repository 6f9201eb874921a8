#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"

namespace Orvex {
namespace SQLEngine {

// RAND(seed): on every row the first draw after seeding the random source with the row's seed, its
// 32 bits taken as unsigned (-1 seeds with 4294967295); the source keeps that sequence for the
// draws that follow. A NULL seed gives NULL and leaves the source alone.
class ETRand1Fn : public ETUnaryFnT<int>
{
public:
    using ETUnaryFnT<int>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETRand1Fn"); }
    bool RetrieveData(ETDataRequest& request) override;
};

} // namespace SQLEngine
} // namespace Orvex
