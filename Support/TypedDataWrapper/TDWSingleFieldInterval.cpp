/*
 * Represents a signed count of one unit, where the unit itself is not stored, so nothing here can
 * detect that a count of days is being compared with or added to a count of hours. Parsing, checks
 * and arithmetic go to TDWIntervalOps, with fraction precision fixed at 0 because there is no
 * fraction field. Two addition paths exist: operator+ yields a new, bounded value, while
 * operator+= accumulates in place under a wider limit.
 */
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWSingleFieldInterval>;
}

TDWSingleFieldInterval::TDWSingleFieldInterval() : m_value(0), m_isNegative(false)
{
}

// A literal zero has to be written 0U: plain 0 converts equally well to const char*, which makes
// the call ambiguous with the text constructor.
TDWSingleFieldInterval::TDWSingleFieldInterval(unsigned int in_value, bool in_isNegative) :
    m_value(in_value), m_isNegative(in_isNegative)
{
    // Must follow the member initialisers, because both the check and the error text read the
    // stored fields.
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    if (Ops::AllZero(*this))
    {
        m_isNegative = false;
    }
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError) : TDWSingleFieldInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWSingleFieldInterval()
{
    Set(in_text, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const std::string& in_text, bool in_throwOnError) : TDWSingleFieldInterval()
{
    Set(in_text, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWSingleFieldInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const char* in_text, bool in_throwOnError) : TDWSingleFieldInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWSingleFieldInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, 0, Ops::ParseMode::Full, in_throwOnError);
}

// Uses the full mode, unlike the interval types with a fraction, so the result matches the
// four-argument overload called with leading precision 9.
void TDWSingleFieldInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, 9, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWSingleFieldInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

// Null becomes length 0 here; otherwise the text ends at its first NUL.
void TDWSingleFieldInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWSingleFieldInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWSingleFieldInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

// Lets callers test a count before constructing, where a rejected one would throw.
bool TDWSingleFieldInterval::Validate(unsigned int in_value)
{
    const unsigned int fields[1] = {in_value};
    return Ops::Validate(fields);
}

void TDWSingleFieldInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWSingleFieldInterval::operator==(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWSingleFieldInterval::operator!=(const TDWSingleFieldInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWSingleFieldInterval::operator<(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

// Built from both Equal and Less, so a change to either one also changes this operator.
bool TDWSingleFieldInterval::operator<=(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWSingleFieldInterval::operator>(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWSingleFieldInterval::operator>=(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

// Mutates and returns the same object, unlike the binary operator- below, which leaves both
// operands untouched.
TDWSingleFieldInterval& TDWSingleFieldInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

std::string TDWSingleFieldInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

TDWSingleFieldInterval TDWSingleFieldInterval::operator+(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, false);
}

// The magnitude is unsigned and the sign separate, so 3 minus 5 is held as m_value 2 with
// m_isNegative true.
TDWSingleFieldInterval TDWSingleFieldInterval::operator-(const TDWSingleFieldInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, true);
}

// Goes through SumInPlace rather than Sum because a running total may pass the limit on single
// results. Adding 1 to 999,999,999 throws in operator+, but here gives 1,000,000,000, which still
// fits in 32 bits. Replacing this with operator+ would make large aggregates fail early.
TDWSingleFieldInterval& TDWSingleFieldInterval::operator+=(const TDWSingleFieldInterval& in_other)
{
    Ops::SumInPlace(*this, in_other);
    return *this;
}

}
}
