#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalText.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include <sqlext.h>

#include <algorithm>
#include <type_traits>

namespace Orvex {
namespace Support {

// The application's YEAR TO MONTH interval structure into SQL text (T is
// char* for an ASCII-compatible target, wchar_t* otherwise) or, refused,
// into an SQL number of type T.
template <typename T>
class CTSIntervalYearMonthCvt : public ICToSqlConverter
{
    static constexpr bool IS_TEXT = std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value;

public:
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if constexpr (!IS_TEXT)
        {
            // No number stands for years and months; refused before the
            // source is read, a NULL source too.
            target.SetConvertedLength(sizeof(T));
            return ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        }
        else
        {
            if (ConvertNull(source, target))
            {
                return nullptr;
            }
            const SQL_INTERVAL_STRUCT interval = ReadValue<SQL_INTERVAL_STRUCT>(source);
            TDWYearMonthInterval value;
            value.m_year = interval.intval.year_month.year;
            value.m_month = interval.intval.year_month.month;
            value.m_isNegative = (SQL_TRUE == interval.interval_sign);
            if (!TDWYearMonthInterval::Validate(value.m_year, value.m_month))
            {
                return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
            }
            // A valid year has at most nine digits, so a larger precision
            // only widens the padding, which nine digits already fill.
            const SQLULEN precision = std::min<SQLULEN>(source.GetMetadata().GetLengthOrIntervalPrecision(), MAX_YEAR_DIGITS);
            if (precision < NumberConverter::GetNumberOfDigits<unsigned int>(value.m_year))
            {
                return ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT();
            }
            IntervalText text;
            text.Build(value, precision, 0);
            text.StoreInto(target, std::is_same<T, wchar_t*>::value);
            return nullptr;
        }
    }

private:
    static constexpr SQLULEN MAX_YEAR_DIGITS = 9;
};

} // namespace Support
} // namespace Orvex
