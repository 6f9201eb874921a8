#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"

#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/Conversions/IntervalConversionResults.h"

#include <limits>

namespace Orvex {
namespace Support {

namespace {

// Each field's unit in the smallest unit of its family (months, seconds).
constexpr std::uint64_t UNITS_OF[IF_FRACTION + 1] = {12, 1, 86400, 3600, 60, 1, 1};

} // namespace

std::uint64_t CIntervalFolder::Evaluate(const CIntervalFoldTerm& in_term, const Units& in_units)
{
    if (0 == in_term.m_multiplier)
    {
        return 0;
    }
    // At most 86,400 x (2^32 - 1) plus smaller terms: exact in 64 bits.
    std::uint64_t sum = 0;
    for (unsigned field = in_term.m_first; field <= in_term.m_last; ++field)
    {
        sum += static_cast<std::uint64_t>(in_units[field]) * (UNITS_OF[field] / UNITS_OF[in_term.m_last]);
    }
    sum *= in_term.m_multiplier;
    if (0 != in_term.m_modulus)
    {
        sum %= in_term.m_modulus;
    }
    return sum / in_term.m_divisor;
}

std::uint64_t CIntervalFolder::Rescale(
    std::uint32_t in_fraction, short in_sourcePrecision, short in_targetPrecision, bool& out_cut)
{
    if (in_sourcePrecision > in_targetPrecision)
    {
        const std::uint64_t divisor = orvex_pow10(static_cast<unsigned int>(in_sourcePrecision - in_targetPrecision));
        out_cut = 0 != in_fraction % divisor;
        return in_fraction / divisor;
    }
    out_cut = false;
    return in_fraction * orvex_pow10(static_cast<unsigned int>(in_targetPrecision - in_sourcePrecision));
}

ConversionResult* CIntervalFolder::Finish(
    const CIntervalFoldCell& in_cell,
    const Units& in_units,
    std::uint64_t in_leading,
    bool in_isNegative,
    bool in_fractionCut,
    SQLULEN in_leadingPrecision)
{
    // A sum beyond the 32-bit field is refused whatever the precision says.
    if (in_leading > std::numeric_limits<std::uint32_t>::max() ||
        NumberConverter::GetNumberOfDigits<unsigned int>(static_cast<unsigned int>(in_leading)) > in_leadingPrecision)
    {
        return IntervalConversionResults::FieldOverflow(in_isNegative);
    }
    for (const CIntervalFoldDrop& drop : in_cell.m_drops)
    {
        const std::uint32_t value = in_units[drop.m_field];
        if (0 != (0 == drop.m_modulus ? value : value % drop.m_modulus))
        {
            return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
        }
    }
    return in_fractionCut ? IntervalConversionResults::FractionCut(in_isNegative) : nullptr;
}

} // namespace Support
} // namespace Orvex
