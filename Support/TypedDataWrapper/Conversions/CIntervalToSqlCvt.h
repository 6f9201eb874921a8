#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CIntervalNumberTarget.h"
#include "Support/TypedDataWrapper/Conversions/CIntervalStructKind.h"
#include "Support/TypedDataWrapper/Conversions/CIntervalText.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/FractionPrecision.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Orvex {
namespace Support {

// An application's interval structure of one kind into SQL text (T is
// char* or wchar_t*), an SQL exact numeric (TDWExactNumericType) or an SQL
// integer (T an integer type). A kind of several whole fields has no number
// value and refuses every number target; a NULL value is a NULL target for
// every T.
template <class Kind, typename T>
class CIntervalToSqlCvt : public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        const SQL_INTERVAL_STRUCT interval = ReadValue<SQL_INTERVAL_STRUCT>(in_source);
        if constexpr (std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value)
        {
            return ToText(in_source, interval, out_target, std::is_same<T, wchar_t*>::value);
        }
        else if constexpr (1 < Kind::WHOLE)
        {
            out_target.SetConvertedLength(sizeof(T));
            return ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
        }
        else if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            return ToExact(in_source, interval, out_target);
        }
        else
        {
            unsigned int fields[Kind::COUNT];
            Kind::Read(interval, fields);
            return CIntervalNumberTarget::StoreInteger<T>(out_target, fields[0], Kind::IsNegative(interval));
        }
    }

private:
    // The checks a structure passes before it is used: its fields, and the
    // seconds precision, which must be a digit count a fraction can have.
    static ConversionResult* Check(const unsigned int (&in_fields)[Kind::COUNT], short in_precision)
    {
        if (!Kind::Ops::Validate(in_fields) || (Kind::HAS_FRACTION && !FractionPrecision::IsValid(in_precision)))
        {
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
        }
        return nullptr;
    }

    static short SecondsPrecision(SqlCData& in_source)
    {
        return Kind::HAS_FRACTION ? in_source.GetMetadata().GetPrecision() : 0;
    }

    static ConversionResult* ToText(SqlCData& in_source, const SQL_INTERVAL_STRUCT& in_interval, SqlData& out_target, bool in_wide)
    {
        unsigned int fields[Kind::COUNT];
        Kind::Read(in_interval, fields);
        const short precision = SecondsPrecision(in_source);
        if (ConversionResult* refused = Check(fields, precision))
        {
            return refused;
        }
        const SQLULEN leadingPrecision = in_source.GetMetadata().GetLengthOrIntervalPrecision();
        if (NumberConverter::GetNumberOfDigits<unsigned int>(fields[0]) > leadingPrecision)
        {
            return ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT();
        }
        char text[CIntervalText::MAX_TEXT];
        std::size_t length = 0;
        const char* start = CIntervalText::Compose(fields, Kind::WHOLE, IF_DAY == Kind::LEADING_FIELD, Kind::HAS_FRACTION,
                                                   leadingPrecision, precision, Kind::IsNegative(in_interval), text, length);
        CIntervalText::Store(start, length, out_target, in_wide);
        return nullptr;
    }

    // The value counts units of 10^-p seconds for a SECOND structure and
    // whole units for a single-field one; a SECOND fraction must lie below
    // one second.
    static ConversionResult* ToExact(SqlCData& in_source, const SQL_INTERVAL_STRUCT& in_interval, SqlData& out_target)
    {
        unsigned int fields[Kind::COUNT];
        Kind::Read(in_interval, fields);
        std::uint64_t magnitude = fields[0];
        unsigned int digits = 0;
        if constexpr (Kind::HAS_FRACTION)
        {
            const short precision = SecondsPrecision(in_source);
            if (ConversionResult* refused = Check(fields, precision))
            {
                return refused;
            }
            digits = static_cast<unsigned int>(precision);
            if (fields[1] >= orvex_pow10(digits))
            {
                return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
            }
            magnitude = magnitude * orvex_pow10(digits) + fields[1];
        }
        return CIntervalNumberTarget::StoreExact(out_target, magnitude, digits, Kind::IsNegative(in_interval));
    }
};

} // namespace Support
} // namespace Orvex
