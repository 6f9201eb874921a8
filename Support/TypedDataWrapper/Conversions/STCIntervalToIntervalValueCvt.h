/*
 * Converts an SQL interval into an ODBC SQL_INTERVAL_STRUCT whose fields may span a different
 * range from the source's. Convert spreads the source fields over an array indexed by field, folds
 * them into the target's leading to trailing fields, rescales the fraction to the target's seconds
 * precision and stores the structure. Low-order parts lost on the way are gathered in one flag.
 * The last range checks come after the store, so an overflow found there is reported with the
 * structure already in the target.
 */
#pragma once

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CBufferCapacity.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConverterMembers.h"
#include "Support/TypedDataWrapper/Conversions/IntervalFieldFold.h"
#include "Support/TypedDataWrapper/Conversions/IntervalKindOf.h"
#include "Support/TypedDataWrapper/Conversions/IntervalStructFields.h"
#include "Support/TypedDataWrapper/Conversions/SqlIntervalValueType.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstdint>
#include <cstring>

namespace Orvex {
namespace Support {

// What the SQL-interval-to-C-structure families share: a value of the SQL
// interval type S into the application's structure of C type C and interval
// code I of the same family.
template <TDWType S, TDWType C, SQLINTERVAL I>
class STCIntervalToIntervalValueCvt : public ISqlToCConverter
{
    using V = typename SqlIntervalValueType<S>::Type;
    using Ops = TDWIntervalOps<V>;
    // Array index of the source's first field, since Ops numbers the fields from 0 whatever the
    // interval kind.
    static constexpr IntervalField SOURCE_LEADING = SqlIntervalKindOf(S).m_leading;
    static constexpr const IntervalFoldRule& TARGET = IntervalKindOf(I);
    static constexpr bool TARGET_HAS_SECONDS = (IF_SECOND == TARGET.m_trailing);

    static_assert((TARGET.m_intervalCode == I) && (TARGET.m_cType == C), "a C interval type and its code");
    static_assert(IsIntervalMember(STC_INTERVAL_STRUCT_MEMBERS, S, C), "a pair the converter serves");

public:
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        // Set before the capacity check, so a refused buffer still has the needed length on
        // record.
        target.SetConvertedLength(sizeof(SQL_INTERVAL_STRUCT));
        if (CBufferCapacity(target) < sizeof(SQL_INTERVAL_STRUCT))
        {
            return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(TCOS_NOT_STATED);
        }
        const short precision = target.GetMetadata().GetPrecision();
        // Must come before the scaling below, which uses the precision to form unsigned exponents
        // for orvex_pow10.
        if (TARGET_HAS_SECONDS && Ops::HAS_FRACTION && ((precision < 0) || (9 < precision)))
        {
            // No power of ten of 32 bits brings a fraction to such a precision.
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
        }
        const V& value = *static_cast<const V*>(source.GetBuffer());
        const bool isNegative = Ops::Sign(value);
        // Fields the source lacks stay zero and so add nothing to the fold.
        IntervalFieldFold::SourceFields fields = {};
        for (unsigned i = 0; i < Ops::WHOLE; ++i)
        {
            fields[SOURCE_LEADING + i] = Ops::Field(value, i);
        }
        IntervalFieldFold::TargetFields folded;
        bool cut = IntervalFieldFold::Fold(fields, SOURCE_LEADING, TARGET.m_leading, TARGET.m_trailing, folded);
        std::uint64_t fraction = 0;
        if constexpr (Ops::HAS_FRACTION)
        {
            // The fraction is numbered last, after the whole fields.
            fraction = Ops::Field(value, Ops::ALL - 1);
            if (!TARGET_HAS_SECONDS)
            {
                // With no seconds in the target the fraction is dropped whole, which counts as a
                // cut unless it is zero.
                cut = cut || (0 != fraction);
                fraction = 0;
            }
            else
            {
                const short from = source.GetMetadata()->GetPrecision();
                if (precision < from)
                {
                    // From precision 6 to 3, 123456 is divided by 1000 to give 123, and the
                    // remainder 456 sets cut; 123000 would lose nothing.
                    const std::uint64_t divisor = orvex_pow10(static_cast<unsigned int>(from - precision));
                    cut = cut || (0 != fraction % divisor);
                    fraction /= divisor;
                }
                else
                {
                    // From precision 3 to 6, 123 becomes 123000.
                    fraction *= orvex_pow10(static_cast<unsigned int>(precision - from));
                }
            }
        }
        SQL_INTERVAL_STRUCT structure;
        // Members outside the target's field range keep this zero.
        std::memset(&structure, 0, sizeof(structure));
        structure.interval_type = I;
        structure.interval_sign = isNegative ? SQL_TRUE : SQL_FALSE;
        for (unsigned j = TARGET.m_leading; j <= TARGET.m_trailing; ++j)
        {
            IntervalStructFields::Field(structure, static_cast<IntervalField>(j)) = static_cast<SQLUINTEGER>(folded[j]);
        }
        if (TARGET_HAS_SECONDS)
        {
            IntervalStructFields::Field(structure, IF_FRACTION) = static_cast<SQLUINTEGER>(fraction);
        }
        IntervalStructFields::Store(target, structure);
        // A leading field the 32-bit member cannot hold fails whatever the
        // precision, as does a fraction of more digits than the target keeps.
        const std::uint64_t leading = folded[TARGET.m_leading];
        // A leading value of 1234 fails a leading precision of 3. These tests precede the one on
        // cut, so an overflow is reported in place of a mere loss of digits.
        if ((UINT32_MAX < leading) ||
            (target.GetMetadata().GetLengthOrIntervalPrecision() < NumberConverter::GetNumberOfDigits<unsigned long long>(leading)) ||
            (TARGET_HAS_SECONDS && Ops::HAS_FRACTION && (orvex_pow10(static_cast<unsigned int>(precision)) <= fraction)))
        {
            return IntervalConversionResults::FieldOverflow(isNegative);
        }
        return cut ? IntervalConversionResults::FractionCut(isNegative) : nullptr;
    }
};

} // namespace Support
} // namespace Orvex
