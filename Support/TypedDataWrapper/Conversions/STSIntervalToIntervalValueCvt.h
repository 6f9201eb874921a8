#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldFold.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindOf.h"
#include "Support/TypedDataWrapper/Conversions/SqlIntervalValueType.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// What the SQL-interval-to-SQL-interval families share: an SQL value of type
// V, whose first field is SOURCE_LEADING, into the SQL interval type K of the
// same family. A part the target has no field for is an error here, a cut of
// fraction digits a warning.
template <class V, IntervalField SOURCE_LEADING, TDWType K>
class STSIntervalToIntervalValueCvt : public ISqlToSqlConverter
{
    using Ops = TDWIntervalOps<V>;
    using Target = typename SqlIntervalValueType<K>::Type;
    using TargetOps = TDWIntervalOps<Target>;
    static constexpr const IntervalFoldRule& TARGET = SqlIntervalKindOf(K);

    static_assert(TARGET.m_sqlType == K, "an SQL interval type");
    static_assert((SOURCE_LEADING <= IF_MONTH) == (TARGET.m_leading <= IF_MONTH), "one family");

public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const bool isNegative = Ops::Sign(value);
        IntervalFieldFold::SourceFields fields = {};
        for (unsigned i = 0; i < Ops::WHOLE; ++i)
        {
            fields[SOURCE_LEADING + i] = Ops::Field(value, i);
        }
        IntervalFieldFold::TargetFields folded;
        const bool dropped = IntervalFieldFold::Fold(fields, SOURCE_LEADING, TARGET.m_leading, TARGET.m_trailing, folded);
        Target& out = *static_cast<Target*>(target.GetBuffer());
        out = Target();
        TargetOps::Sign(out) = isNegative;
        for (unsigned i = 0; i < TargetOps::WHOLE; ++i)
        {
            TargetOps::SetField(out, i, static_cast<unsigned int>(folded[TARGET.m_leading + i]));
        }
        ConversionResult* pending = nullptr;
        bool fractionCut = false;
        std::uint64_t fraction = 0;
        if constexpr (Ops::HAS_FRACTION)
        {
            fraction = Ops::Field(value, Ops::ALL - 1);
        }
        if constexpr (TargetOps::HAS_FRACTION)
        {
            const short from = source.GetMetadata()->GetPrecision();
            const short to = target.GetMetadata()->GetPrecision();
            if (to < from)
            {
                const std::uint64_t divisor = orvex_pow10(static_cast<unsigned int>(from - to));
                fractionCut = (0 != fraction % divisor);
                fraction /= divisor;
            }
            else
            {
                fraction *= orvex_pow10(static_cast<unsigned int>(to - from));
            }
            TargetOps::SetField(out, TargetOps::ALL - 1, static_cast<unsigned int>(fraction));
            // A fraction longer than the target keeps can only come from a
            // source fraction longer than its own precision; a zero passes
            // at every precision.
            fractionCut = fractionCut || (orvex_pow10(static_cast<unsigned int>(to)) <= fraction);
        }
        else if (dropped || (0 != fraction))
        {
            pending = ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
        }
        target.SetConvertedLength(sizeof(Target));
        const std::uint64_t leading = folded[TARGET.m_leading];
        if ((UINT32_MAX < leading) ||
            (target.GetMetadata()->GetLengthOrIntervalPrecision() < NumberConverter::GetNumberOfDigits<unsigned long long>(leading)))
        {
            delete pending;
            return IntervalConversionResults::FieldOverflow(isNegative);
        }
        if (nullptr == pending && fractionCut)
        {
            return IntervalConversionResults::FractionCut(isNegative);
        }
        return pending;
    }
};

} // namespace Support
} // namespace Orvex
