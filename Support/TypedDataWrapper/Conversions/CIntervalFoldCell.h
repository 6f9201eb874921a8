#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalFoldRule.h"
#include "Support/TypedDataWrapper/TDWType.h"

#include <cstdint>

namespace Orvex {
namespace Support {

// One field of an SQL interval made from the fields of an application's
// interval structure: the fields m_first to m_last summed in the unit of
// m_last, times m_multiplier, then the remainder by m_modulus (none when 0),
// then the quotient by m_divisor. A multiplier of 0 makes the field 0; the
// fraction term stands for the fraction rescaled to the target's precision.
struct CIntervalFoldTerm
{
    IntervalField m_first = IF_FRACTION;
    IntervalField m_last = IF_FRACTION;
    std::uint32_t m_multiplier = 0;
    std::uint32_t m_modulus = 0;
    std::uint32_t m_divisor = 1;
};

// A part of the structure that the target cannot hold: the field's
// remainder by m_modulus (the whole field when 0). The default drops
// nothing, since every fraction is a multiple of 1.
struct CIntervalFoldDrop
{
    IntervalField m_field = IF_FRACTION;
    std::uint32_t m_modulus = 1;
};

// How one C interval type folds into one SQL interval type: the target's
// fields in order, and what must be 0 for the target to hold the value.
struct CIntervalFoldCell
{
    TDWType m_cType;
    TDWType m_sqlType;
    CIntervalFoldTerm m_terms[5];
    CIntervalFoldDrop m_drops[4];
};

// The spellings of the fold tables, which live in this namespace too.
namespace CIntervalFoldSpelling {

constexpr CIntervalFoldTerm Zero()
{
    return {};
}

constexpr CIntervalFoldTerm Copy(IntervalField in_field)
{
    return {in_field, in_field, 1, 0, 1};
}

// The fields from in_first to in_last in the unit of in_last, times in_multiplier.
constexpr CIntervalFoldTerm Sum(IntervalField in_first, IntervalField in_last, std::uint32_t in_multiplier = 1)
{
    return {in_first, in_last, in_multiplier, 0, 1};
}

// (field % in_modulus) / in_divisor, no remainder taken when in_modulus is 0.
constexpr CIntervalFoldTerm Split(IntervalField in_field, std::uint32_t in_modulus, std::uint32_t in_divisor)
{
    return {in_field, in_field, 1, in_modulus, in_divisor};
}

constexpr CIntervalFoldTerm Fraction()
{
    return Copy(IF_FRACTION);
}

constexpr CIntervalFoldDrop Drop(IntervalField in_field, std::uint32_t in_modulus = 0)
{
    return {in_field, in_modulus};
}

} // namespace CIntervalFoldSpelling

} // namespace Support
} // namespace Orvex
