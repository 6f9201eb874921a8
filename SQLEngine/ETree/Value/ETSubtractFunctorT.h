#pragma once

#include "SQLEngine/ETree/Value/ETArithmeticError.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperandsT.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// Left minus right, by the rules of ETAddFunctorT. A `double` result over two datetimes is their
// difference in days of the date parts; a timestamp met beside a date counts by its date part,
// made as a date of its own (never read through the date's layout), so an invalid one raises
// "InvalidDatetimeValue".
template <typename ResultT, typename LeftT, typename RightT>
class ETSubtractFunctorT : public ETArithmeticOperandsT<LeftT, RightT>
{
    using Base = ETArithmeticOperandsT<LeftT, RightT>;

public:
    using Base::Base;

    bool operator()(ETDataRequest& result)
    {
        ResultT& out = Base::template Out<ResultT>(result);
        if constexpr (std::is_integral_v<LeftT> && std::is_integral_v<RightT> && std::is_integral_v<ResultT>
            && std::is_same_v<LeftT, ResultT>)
        {
            if (__builtin_sub_overflow(*this->m_left, *this->m_right, &out))
            {
                ETArithmeticError::RaiseOverflow(SE_ARITH_SUBTRACT);
            }
        }
        else if constexpr (std::is_integral_v<RightT>)
        {
            out = *this->m_left - static_cast<long long>(*this->m_right);
        }
        else if constexpr (!std::is_same_v<LeftT, RightT>)
        {
            out = DatePart(*this->m_left) - DatePart(*this->m_right);
        }
        else
        {
            out = *this->m_left - *this->m_right;
        }
        return false;
    }

private:
    static const Support::TDWDate& DatePart(const Support::TDWDate& date) { return date; }
    static Support::TDWDate DatePart(const Support::TDWTimestamp& timestamp)
    {
        return Support::TDWDate(timestamp.m_year, timestamp.m_month, timestamp.m_day);
    }
};

} // namespace SQLEngine
} // namespace Orvex
