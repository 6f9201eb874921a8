#pragma once

#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/Conversions/CIntervalFoldCell.h"
#include "Support/TypedDataWrapper/Conversions/CIntervalStructKind.h"
#include "Support/TypedDataWrapper/Conversions/ConvertHelpers.h"
#include "Support/TypedDataWrapper/Conversions/FractionPrecision.h"
#include "Support/TypedDataWrapper/Conversions/SqlIntervalValueType.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWIntervalOps.h"
#include "Support/TypedDataWrapper/orvex_pow10.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {
namespace Support {

// Folds an application's interval structure into an SQL interval by the
// cell of a fold table.
class CIntervalFolder
{
public:
    using Units = std::uint32_t[IF_FRACTION + 1];

    template <std::size_t N>
    static constexpr std::size_t IndexOf(const CIntervalFoldCell (&in_table)[N], TDWType in_cType, TDWType in_sqlType)
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            if (in_table[i].m_cType == in_cType && in_table[i].m_sqlType == in_sqlType)
            {
                return i;
            }
        }
        return N;
    }

    // The structure's kind, read by SourceKind, folded into the SQL type K
    // by in_cell. in_sourcePrecision is the source's seconds precision, valid
    // whenever the source has a fraction. The target is written whole (fields,
    // sign and converted length) before any result is returned.
    template <class SourceKind, TDWType K>
    static ConversionResult* Fold(
        const CIntervalFoldCell& in_cell, const SQL_INTERVAL_STRUCT& in_interval, short in_sourcePrecision, SqlData& out_target)
    {
        using V = typename SqlIntervalValueType<K>::Type;
        using Ops = TDWIntervalOps<V>;
        Units units;
        SourceKind::Spread(in_interval, units);
        const bool isNegative = SourceKind::IsNegative(in_interval);
        bool fractionCut = false;
        std::uint64_t fields[Ops::ALL];
        for (unsigned i = 0; i < Ops::ALL; ++i)
        {
            fields[i] = Evaluate(in_cell.m_terms[i], units);
        }
        if (Ops::HAS_FRACTION && SourceKind::HAS_FRACTION)
        {
            const short targetPrecision = out_target.GetMetadata()->GetPrecision();
            if (!FractionPrecision::IsValid(targetPrecision))
            {
                return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
            }
            fields[Ops::ALL - 1] = Rescale(units[IF_FRACTION], in_sourcePrecision, targetPrecision, fractionCut);
        }
        V value;
        for (unsigned i = 0; i < Ops::ALL; ++i)
        {
            Ops::SetField(value, i, static_cast<unsigned int>(fields[i]));
        }
        Ops::Sign(value) = isNegative;
        WriteValue(out_target, value);
        return Finish(in_cell, units, fields[0], isNegative, fractionCut, out_target.GetMetadata()->GetLengthOrIntervalPrecision());
    }

    CIntervalFolder() = delete;

private:
    static std::uint64_t Evaluate(const CIntervalFoldTerm& in_term, const Units& in_units);

    // The fraction in units of 10^-in_targetPrecision; in_cut tells whether
    // non-zero digits were dropped. Both precisions lie in 0..9.
    static std::uint64_t Rescale(std::uint32_t in_fraction, short in_sourcePrecision, short in_targetPrecision, bool& out_cut);

    // The result after the value is written: the leading field's length
    // first, then the dropped values, then a cut fraction.
    static ConversionResult* Finish(
        const CIntervalFoldCell& in_cell,
        const Units& in_units,
        std::uint64_t in_leading,
        bool in_isNegative,
        bool in_fractionCut,
        SQLULEN in_leadingPrecision);
};

} // namespace Support
} // namespace Orvex
