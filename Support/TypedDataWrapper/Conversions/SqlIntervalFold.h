#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldFold.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindOf.h"
#include "Support/TypedDataWrapper/Conversions/SqlIntervalValueType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// Stores the whole fields of an interval (by IntervalField, the source's
// leading one first) and, when it has one, its fraction in units of
// 10^-fromPrecision, into the SQL interval type K of the same family. A part
// the target has no field for is an error here, a cut of fraction digits a
// warning; the target is written whole before any result is returned.
class SqlIntervalFold
{
public:
    template <TDWType K>
    static ConversionResult* Store(
        const IntervalFieldFold::SourceFields& fields,
        IntervalField sourceLeading,
        bool hasFraction,
        std::uint64_t fraction,
        short fromPrecision,
        bool isNegative,
        SqlData& target)
    {
        using Target = typename SqlIntervalValueType<K>::Type;
        using TargetOps = TDWIntervalOps<Target>;
        constexpr const IntervalFoldRule& TARGET = SqlIntervalKindOf(K);
        static_assert(TARGET.m_sqlType == K, "an SQL interval type");

        IntervalFieldFold::TargetFields folded;
        const bool dropped = IntervalFieldFold::Fold(fields, sourceLeading, TARGET.m_leading, TARGET.m_trailing, folded);
        Target& out = *static_cast<Target*>(target.GetBuffer());
        out = Target();
        TargetOps::Sign(out) = isNegative;
        for (unsigned i = 0; i < TargetOps::WHOLE; ++i)
        {
            TargetOps::SetField(out, i, static_cast<unsigned int>(folded[TARGET.m_leading + i]));
        }
        ConversionResult* pending = nullptr;
        bool fractionCut = false;
        bool fractionOverflow = false;
        if constexpr (TargetOps::HAS_FRACTION)
        {
            const short to = target.GetMetadata()->GetPrecision();
            if (hasFraction && (to < fromPrecision))
            {
                const std::uint64_t divisor = orvex_pow10(static_cast<unsigned int>(fromPrecision - to));
                fractionCut = (0 != fraction % divisor);
                fraction /= divisor;
            }
            else if (hasFraction)
            {
                fraction *= orvex_pow10(static_cast<unsigned int>(to - fromPrecision));
            }
            TargetOps::SetField(out, TargetOps::ALL - 1, static_cast<unsigned int>(fraction));
            // Only a source fraction far longer than its precision gets here;
            // cut to 32 bits it would stand for another value.
            fractionOverflow = (UINT32_MAX < fraction);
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
        if (fractionOverflow || (UINT32_MAX < leading) ||
            (target.GetMetadata()->GetLengthOrIntervalPrecision() < NumberConverter::GetNumberOfDigits<unsigned long long>(leading)))
        {
            delete pending;
            return IntervalConversionResults::FieldOverflow(isNegative);
        }
        if ((nullptr == pending) && fractionCut)
        {
            return IntervalConversionResults::FractionCut(isNegative);
        }
        return pending;
    }

    SqlIntervalFold() = delete;
};

} // namespace Support
} // namespace Orvex
