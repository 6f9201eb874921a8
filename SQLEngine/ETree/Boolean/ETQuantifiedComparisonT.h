#pragma once

#include "SQLEngine/ETree/Boolean/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparison.h"
#include "SQLEngine/ETree/ETMoveRequest.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// value op ANY or ALL (subquery) over one non-character value type, decided row by row by the
// typed functor F, whose class fixes the operator and the type. A NULL value is UNKNOWN as soon
// as the subquery has a row, without reading one; a NULL row is UNKNOWN.
template <typename F, SEQuantifierType Q>
class ETTypedQuantifiedComparisonT : public ETQuantifiedComparison
{
public:
    ETTypedQuantifiedComparisonT(
        Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery)
        : ETQuantifiedComparison(Q, type, std::move(left), std::move(subquery)),
          m_functor(GetLeftRequest(), GetRightRequest()), m_moveRequest{DSI::DIR_NEXT, 0}
    {
    }

    ETBoolean Evaluate() override
    {
        return ScanSubquery(Q, m_moveRequest, true, [this]() { return TypedRowResult(m_functor); });
    }

private:
    F m_functor;
    ETMoveRequest m_moveRequest;
};

// value op ANY (subquery): TRUE at the first row that compares TRUE.
template <typename F>
class ETAnyQuantifiedComparisonT : public ETTypedQuantifiedComparisonT<F, SE_QUANT_ANY>
{
public:
    using ETTypedQuantifiedComparisonT<F, SE_QUANT_ANY>::ETTypedQuantifiedComparisonT;
};

// value op ALL (subquery): FALSE at the first row that compares FALSE.
template <typename F>
class ETAllQuantifiedComparisonT : public ETTypedQuantifiedComparisonT<F, SE_QUANT_ALL>
{
public:
    using ETTypedQuantifiedComparisonT<F, SE_QUANT_ALL>::ETTypedQuantifiedComparisonT;
};

} // namespace SQLEngine
} // namespace Orvex
