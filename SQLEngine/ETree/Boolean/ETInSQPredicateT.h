#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/ETree/Boolean/ETCharComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFunctorT.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicate.h"
#include "SQLEngine/ETree/ETMoveRequest.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

// value IN (subquery) over one non-character value type, with the equality functor F: exactly
// = ANY. Built without a data source's functor.
template <typename F>
class ETInSQPredicateT : public ETInSQPredicate
{
public:
    ETInSQPredicateT(
        Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left, Support::AutoPtr<ETRelationalExpr> subquery)
        : ETInSQPredicate(type, std::move(left), std::move(subquery), Support::AutoPtr<DSIExtBinaryBooleanFunctor>()),
          m_functor(GetLeftRequest(), GetRightRequest()), m_moveRequest{DSI::DIR_NEXT, 0}
    {
    }

    ETBoolean Evaluate() override
    {
        return ScanSubquery(SE_QUANT_ANY, m_moveRequest, true, [this]() { return TypedRowResult(m_functor); });
    }

private:
    F m_functor;
    ETMoveRequest m_moveRequest;
};

// value IN (subquery) over character values, with the character equality functor F. The factory
// passes the empty-string-is-NULL setting as `passNullValueToRows`: with it clear a NULL value is
// UNKNOWN from one move when the subquery has a row.
template <typename F>
class ETCharInSQPredicateT : public ETInSQPredicate
{
public:
    // "InvalidArgument" for a null collator, once the functor is whole; everything taken is released.
    ETCharInSQPredicateT(Support::SqlTypeMetadata* type, Support::SharedPtr<ETValueExpr> left,
        Support::AutoPtr<ETRelationalExpr> subquery, Support::SharedPtr<ICollator> collator, bool passNullValueToRows)
        : ETInSQPredicate(type, std::move(left), std::move(subquery), Support::AutoPtr<DSIExtBinaryBooleanFunctor>()),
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
        return ScanSubquery(SE_QUANT_ANY, m_moveRequest, !m_passNullValueToRows, [this]() { return m_functor(); });
    }

    bool PassesNullValueToRows() const { return m_passNullValueToRows; }

private:
    static constexpr const char* COLLATOR_PATH = "./Include/ETree/ETCharInSQPredicateT";

    F m_functor;
    ETMoveRequest m_moveRequest;
    bool m_passNullValueToRows;
};

} // namespace SQLEngine
} // namespace Orvex
