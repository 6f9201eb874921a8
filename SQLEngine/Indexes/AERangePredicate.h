#pragma once

#include "SQLEngine/Indexes/AEIndexablePredicate.h"
#include "SQLEngine/Indexes/RangePredicateEndpoint.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

// The column lies between bounds; either side may be open, not both.
class AERangePredicate : public AEIndexablePredicate
{
public:
    AERangePredicate(AERelationalExpr* relation, std::uint16_t column, const RangePredicateEndpoint* minimum,
        const RangePredicateEndpoint* maximum);

    const AERangePredicate* GetAsRangePredicate() const override { return this; }
    using AEIndexablePredicate::GetAsRangePredicate;

    // Null for an open side.
    const RangePredicateEndpoint* GetMinimum() const { return m_minimum.get(); }
    const RangePredicateEndpoint* GetMaximum() const { return m_maximum.get(); }

private:
    std::unique_ptr<RangePredicateEndpoint> m_minimum;
    std::unique_ptr<RangePredicateEndpoint> m_maximum;
};

} // namespace SQLEngine
} // namespace Orvex
