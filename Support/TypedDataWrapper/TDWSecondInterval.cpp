/*
 * Represents a signed span of seconds with a separate fraction, delegating the real work to
 * TDWIntervalOps instantiated for this class. Text constructors start from zero and then parse
 * into the new object; the field constructor instead validates what it was given and throws on
 * failure. Every ordering operator is derived from the template's Equal and Less, so those two
 * must agree with each other. Arithmetic returns a new value, but unary minus modifies its
 * operand.
 */
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWSecondInterval>;
}

TDWSecondInterval::TDWSecondInterval() : m_second(0), m_fraction(0), m_isNegative(false)
{
}

TDWSecondInterval::TDWSecondInterval(unsigned int in_second, unsigned int in_fraction, bool in_isNegative) :
    m_second(in_second), m_fraction(in_fraction), m_isNegative(in_isNegative)
{
    if (!IsValid())
    {
        // ToString runs before the sign is normalised, so the error text is built from the value
        // exactly as it was passed in.
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // Negative zero is folded into positive zero, which keeps one stored form for zero built from
    // fields.
    if (Ops::AllZero(*this))
    {
        m_isNegative = false;
    }
}

TDWSecondInterval::TDWSecondInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError) : TDWSecondInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_fractionPrecision, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWSecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const std::string& in_text, bool in_throwOnError) : TDWSecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWSecondInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

// A null in_text travels through Set as length 0 and reaches the parser like any other counted
// text.
TDWSecondInterval::TDWSecondInterval(const char* in_text, bool in_throwOnError) : TDWSecondInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWSecondInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, in_fractionPrecision, Ops::ParseMode::Full, in_throwOnError);
}

// Differs from the five-argument overload in parse mode, not just in the fixed 9s, so calling that
// one with 9 and 9 is not a substitute.
void TDWSecondInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, 9, 9, Ops::ParseMode::Short, in_throwOnError);
}

// Passes the full size, so characters after an embedded NUL still reach the parser; the const
// char* overload stops at the first NUL.
void TDWSecondInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

// With two arguments and a char pointer, the second is the throw flag: Set(text, 5) means "throw
// on error", not "length 5".
void TDWSecondInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWSecondInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWSecondInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

// Takes magnitudes only, since the sign plays no part in the check. Seconds must come before the
// fraction in the array.
bool TDWSecondInterval::Validate(unsigned int in_second, unsigned int in_fraction)
{
    const unsigned int fields[2] = {in_second, in_fraction};
    return Ops::Validate(fields);
}

void TDWSecondInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWSecondInterval::operator==(const TDWSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWSecondInterval::operator!=(const TDWSecondInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWSecondInterval::operator<(const TDWSecondInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWSecondInterval::operator<=(const TDWSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

// Swaps the operands, as a > b is the same question as b < a; this keeps Less the single
// definition of order.
bool TDWSecondInterval::operator>(const TDWSecondInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWSecondInterval::operator>=(const TDWSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

TDWSecondInterval& TDWSecondInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

// An unsigned short widened to int is never negative, so no caller's precision can collide with
// the -1 that the overload below passes.
std::string TDWSecondInterval::ToString(unsigned short in_precision) const
{
    return Ops::ToString(*this, static_cast<int>(in_precision));
}

std::string TDWSecondInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

TDWSecondInterval TDWSecondInterval::Add(const TDWSecondInterval& in_other, short in_precision) const
{
    return Ops::Sum(*this, in_other, in_precision, false);
}

// Shares Sum with Add; the final true is what selects subtraction.
TDWSecondInterval TDWSecondInterval::Subtract(const TDWSecondInterval& in_other, short in_precision) const
{
    return Ops::Sum(*this, in_other, in_precision, true);
}

}
}
