#pragma once

#include "SQLEngine/ETree/Boolean/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// A comparison of two character values through a collator, decided by the character functor F,
// whose class fixes the operator and the empty-string mode.
template <typename F>
class ETCharComparisonT : public ETComparison
{
public:
    // "InvalidArgument" for a null collator, once the functor is whole; everything taken is released.
    ETCharComparisonT(SEComparisonType op, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::SharedPtr<ETValueExpr> right, Support::SharedPtr<ICollator> collator)
        : ETComparison(op, type, std::move(left), std::move(right), Support::AutoPtr<DSIExtBinaryBooleanFunctor>()),
          m_functor(GetLeftRequest(), GetRightRequest(), std::move(collator))
    {
        if (!m_functor.HasCollator())
        {
            throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(SOURCE_PATH, NULL_COLLATOR_LINE));
        }
    }

    // Both operands are always retrieved: in the empty-string mode a NULL side still compares.
    ETBoolean Evaluate() override
    {
        ResetCache();
        GetLeft()->RetrieveData(GetLeftRequest());
        GetRight()->RetrieveData(GetRightRequest());
        return m_functor();
    }

private:
    static constexpr const char* SOURCE_PATH = "./Include/ETree/ETCharComparisonT";
    // Fixed, so that the diagnostic stays the same across builds.
    static constexpr int NULL_COLLATOR_LINE = 75;

    F m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
