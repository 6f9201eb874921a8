#pragma once

#include "SQLEngine/ETree/Aggregates/ETAggregateFn.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// COUNT(x): the rows of the group whose argument is not NULL, as an unsigned 64-bit count.
class ETCountAggrFn : public ETAggregateFn
{
public:
    ETCountAggrFn(Support::SharedPtr<ETValueExpr> argument, Support::SqlTypeMetadata* argumentMetadata);

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCountAggrFn"); }
    void Reset() override { m_count = 0; }
    void Update() override;
    // Never NULL: a group without values counts 0.
    bool RetrieveData(ETDataRequest& request) override;

private:
    std::uint64_t m_count;
};

} // namespace SQLEngine
} // namespace Orvex
