/*
 * Represents a signed span of years and months, with the sign held in a flag beside two unsigned
 * fields. Parsing, checking, comparing, adding and formatting are done by TDWIntervalOps, and the
 * methods here mainly choose its arguments. Text in whatever form goes through one of the two
 * counted narrow Set overloads, which differ in whether the caller gives the leading precision.
 */
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWYearMonthInterval>;
}

TDWYearMonthInterval::TDWYearMonthInterval() : m_year(0), m_month(0), m_isNegative(false)
{
}

TDWYearMonthInterval::TDWYearMonthInterval(unsigned int in_year, unsigned int in_month, bool in_isNegative) :
    m_year(in_year), m_month(in_month), m_isNegative(in_isNegative)
{
    // The members are already set here, which both IsValid and ToString need, as they read the
    // object and not the parameters.
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // Zero has no sign: 0 years and 0 months passed with in_isNegative true are stored as
    // non-negative.
    if (Ops::AllZero(*this))
    {
        m_isNegative = false;
    }
}

// The two arguments after the text make SetFrom pick the Set overload with a leading precision.
// The constructor with the flag alone ends in the overload that uses 9.
TDWYearMonthInterval::TDWYearMonthInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError) : TDWYearMonthInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWYearMonthInterval()
{
    Set(in_text, in_throwOnError);
}

// No separate range check follows Set in the text constructors, unlike in TDWTime, so the outcome
// is whatever Ops::Parse stores or throws.
TDWYearMonthInterval::TDWYearMonthInterval(const std::string& in_text, bool in_throwOnError) : TDWYearMonthInterval()
{
    Set(in_text, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWYearMonthInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const char* in_text, bool in_throwOnError) : TDWYearMonthInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWYearMonthInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWYearMonthInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // Repeats the call above with a leading precision of 9, so a change to the other arguments has
    // to be made in both places.
    Ops::Parse(*this, in_text, in_length, 9, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWYearMonthInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWYearMonthInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWYearMonthInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWYearMonthInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

bool TDWYearMonthInterval::Validate(unsigned int in_year, unsigned int in_month)
{
    // The order is year, then month, the leading field first. No sign is passed, so validity
    // depends on the two magnitudes alone.
    const unsigned int fields[2] = {in_year, in_month};
    return Ops::Validate(fields);
}

void TDWYearMonthInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWYearMonthInterval::operator==(const TDWYearMonthInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWYearMonthInterval::operator!=(const TDWYearMonthInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWYearMonthInterval::operator<(const TDWYearMonthInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWYearMonthInterval::operator<=(const TDWYearMonthInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

// Swaps the operands so that Less remains the one place where order is defined; operator>= relies
// on the same swap.
bool TDWYearMonthInterval::operator>(const TDWYearMonthInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWYearMonthInterval::operator>=(const TDWYearMonthInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

// Negates in place and returns the same object: after b = -a, a has changed sign as well.
TDWYearMonthInterval& TDWYearMonthInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

std::string TDWYearMonthInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

// Addition and subtraction share Sum, and the last argument tells them apart: false adds in_other,
// true subtracts it. The result is a new value and both operands stay as they are.
TDWYearMonthInterval TDWYearMonthInterval::operator+(const TDWYearMonthInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, false);
}

TDWYearMonthInterval TDWYearMonthInterval::operator-(const TDWYearMonthInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, true);
}

// Updates this object through SumInPlace instead of assigning the result of Sum, so the two paths
// have to be kept in step.
TDWYearMonthInterval& TDWYearMonthInterval::operator+=(const TDWYearMonthInterval& in_other)
{
    Ops::SumInPlace(*this, in_other);
    return *this;
}

}
}
