#pragma once

#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFunctorT.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// A comparison of two values of one non-character type, decided by the typed functor F.
// Type and operator are fixed by the class: no dispatch per row.
template <typename F>
class ETComparisonT : public ETComparison
{
public:
    ETComparisonT(SEComparisonType op, Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::SharedPtr<ETValueExpr> right)
        : ETComparison(op, type, std::move(left), std::move(right), Support::AutoPtr<DSIExtBinaryBooleanFunctor>()),
          m_functor(GetLeftRequest(), GetRightRequest())
    {
    }

    // UNKNOWN as soon as a side is NULL; a NULL left value spares the right operand's retrieval.
    ETBoolean Evaluate() override
    {
        ResetCache();
        GetLeft()->RetrieveData(GetLeftRequest());
        if (GetLeftRequest().GetSqlData()->IsNull())
        {
            return ET_UNKNOWN;
        }
        GetRight()->RetrieveData(GetRightRequest());
        if (GetRightRequest().GetSqlData()->IsNull())
        {
            return ET_UNKNOWN;
        }
        return m_functor() ? ET_TRUE : ET_FALSE;
    }

private:
    F m_functor;
};

} // namespace SQLEngine
} // namespace Orvex
