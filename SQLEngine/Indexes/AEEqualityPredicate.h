#pragma once

#include "SQLEngine/Indexes/AEIndexablePredicate.h"

namespace Orvex {
namespace SQLEngine {

class AEValueExpr;

// The column equals a value; the value is not owned.
class AEEqualityPredicate : public AEIndexablePredicate
{
public:
    AEEqualityPredicate(AEBooleanExpr* parent, AERelationalExpr* relation, std::uint16_t column, AEValueExpr* value);

    const AEEqualityPredicate* GetAsEqualityPredicate() const override { return this; }
    using AEIndexablePredicate::GetAsEqualityPredicate;

    AEValueExpr* GetComparisonValue() const { return m_value; }

private:
    AEValueExpr* m_value;
};

} // namespace SQLEngine
} // namespace Orvex
