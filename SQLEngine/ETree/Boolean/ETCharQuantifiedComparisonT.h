#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/Boolean/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparison.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// value op ANY or ALL (subquery) over character values, decided row by row by the character
// functor F through the collator. With `passNullValueToRows` (what the factory always gives) a
// NULL value takes part in every row as the functor's empty-string mode says; without it a NULL
// value is UNKNOWN as soon as the subquery has a row.
template <typename F, SEQuantifierType Q>
class ETCharQuantifiedComparisonT : public ETCharQuantifiedComparison
{
public:
    // "InvalidArgument" for a null collator, once the functor is whole; everything taken is released.
    ETCharQuantifiedComparisonT(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator, bool passNullValueToRows)
        : ETCharQuantifiedComparison(Q, type, std::move(left), std::move(subquery)),
          m_functor(GetLeftRequest(), GetRightRequest(), std::move(collator)), m_moveRequest{DSI::DIR_NEXT, 0},
          m_passNullValueToRows(passNullValueToRows)
    {
        if (!m_functor.HasCollator())
        {
            SE_THROW_INVALID_ARG(COLLATOR_PATH);
        }
    }

    ETBoolean Evaluate() override
    {
        return ScanSubquery(Q, m_moveRequest, !m_passNullValueToRows, [this]() { return m_functor(); });
    }

    bool PassesNullValueToRows() const { return m_passNullValueToRows; }

private:
    static constexpr const char* COLLATOR_PATH = "./Include/ETree/ETCharQuantifiedComparisonT";

    F m_functor;
    ETMoveRequest m_moveRequest;
    bool m_passNullValueToRows;
};

// value op ANY (subquery) over character values.
template <typename F>
class ETAnyCharQuantifiedComparisonT : public ETCharQuantifiedComparisonT<F, SE_QUANT_ANY>
{
public:
    using ETCharQuantifiedComparisonT<F, SE_QUANT_ANY>::ETCharQuantifiedComparisonT;
};

// value op ALL (subquery) over character values.
template <typename F>
class ETAllCharQuantifiedComparisonT : public ETCharQuantifiedComparisonT<F, SE_QUANT_ALL>
{
public:
    using ETCharQuantifiedComparisonT<F, SE_QUANT_ALL>::ETCharQuantifiedComparisonT;
};

} // namespace SQLEngine
} // namespace Orvex
