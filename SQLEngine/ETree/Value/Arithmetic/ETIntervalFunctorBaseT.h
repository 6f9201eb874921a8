#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWErrors.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/orvex_wstring.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// What every interval functor shares: the two operand requests the arithmetic node fills, the
// operand values located in them once (fixed-size holders keep their buffer for life), and the
// checks a result must pass before the caller sees it. T is the interval class of the left operand
// and of the result, R the value type of the right operand.
template <typename T, typename R>
class ETIntervalFunctorBaseT
{
public:
    using Ops = Support::TDWIntervalOps<T>;

    ETIntervalFunctorBaseT(ETDataRequest& left, ETDataRequest& right)
        : m_leftRequest(&left),
          m_rightRequest(&right),
          m_left(static_cast<T*>(left.GetSqlData()->GetBuffer())),
          m_right(static_cast<R*>(right.GetSqlData()->GetBuffer()))
    {
    }

protected:
    // The fractional-seconds precision the left operand is described with, read on every row.
    short LeftFractionPrecision() const { return m_leftRequest->GetSqlData()->GetMetadata()->GetPrecision(); }

    // "LeadingPrecisionExceeded" with the leading field as unsigned text when it has more digits
    // than the result type's leading precision allows (never more than the nine a field may hold).
    static void CheckLeadingPrecision(const ETDataRequest& result, const T& value)
    {
        const SQLULEN precision = result.GetSqlData()->GetMetadata()->GetLengthOrIntervalPrecision();
        const unsigned int leading = Ops::Field(value, 0);
        unsigned digits = 1;
        for (unsigned int rest = leading / 10; 0 != rest; rest /= 10)
        {
            ++digits;
        }
        if (((9 < precision) ? 9U : static_cast<unsigned>(precision)) < digits)
        {
            throw SESqlErrorException(SESqlError(LeadingPrecisionExceeded),
                {Support::orvex_wstring(std::to_string(leading))});
        }
    }

    // A zero interval is positive, whichever way it was reached.
    static void NormalizeZero(T& value)
    {
        if (Ops::AllZero(value))
        {
            Ops::Sign(value) = false;
        }
    }

    static void Write(ETDataRequest& result, const T& value)
    {
        *static_cast<T*>(result.GetSqlData()->GetBuffer()) = value;
    }

    ETDataRequest* m_leftRequest;
    ETDataRequest* m_rightRequest;
    T* m_left;
    R* m_right;
};

} // namespace SQLEngine
} // namespace Orvex
