/*
 * Holds a signed span of days, hours, minutes, seconds and a fraction, with the sign kept apart
 * from the unsigned fields. It is the finer sibling of the day-to-minute interval and hands its
 * work to the same interval template. What differs is the precision: parsing, printing and
 * arithmetic can each be given one for the fraction. Narrow text flows through the Set overloads
 * into Parse, and wide text goes through TDWWideText.
 */
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWDaySecondInterval>;
}

TDWDaySecondInterval::TDWDaySecondInterval() : Day(0), Hour(0), Minute(0), Second(0), Fraction(0), IsNegative(false)
{
}

TDWDaySecondInterval::TDWDaySecondInterval(unsigned int in_day, unsigned int in_hour, unsigned int in_minute, unsigned int in_second, unsigned int in_fraction, bool in_isNegative) :
    Day(in_day), Hour(in_hour), Minute(in_minute), Second(in_second), Fraction(in_fraction), IsNegative(in_isNegative)
{
    // Throws before the object exists for the caller, with the rejected fields printed as the
    // message parameter.
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // All five fields must be zero for the sign to be dropped; a value with only its fraction set
    // keeps IsNegative.
    if (Ops::AllZero(*this))
    {
        IsNegative = false;
    }
}

TDWDaySecondInterval::TDWDaySecondInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError) : TDWDaySecondInterval()
{
    // The delegated default constructor has already zeroed the fields, so they are defined even if
    // the parse fails without throwing.
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_fractionPrecision, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWDaySecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const std::string& in_text, bool in_throwOnError) : TDWDaySecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWDaySecondInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* in_text, bool in_throwOnError) : TDWDaySecondInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWDaySecondInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, in_fractionPrecision, Ops::ParseMode::Full, in_throwOnError);
}

void TDWDaySecondInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // This overload parses in Short mode with 9 for both precisions, while the overload with
    // explicit precisions uses Full mode. The choice of overload therefore changes the parse mode
    // as well as the limits.
    Ops::Parse(*this, in_text, in_length, 9, 9, Ops::ParseMode::Short, in_throwOnError);
}

void TDWDaySecondInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWDaySecondInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWDaySecondInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWDaySecondInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

bool TDWDaySecondInterval::Validate(unsigned int in_day, unsigned int in_hour, unsigned int in_minute, unsigned int in_second, unsigned int in_fraction)
{
    // Five values, from days down to the fraction, in the order the template expects.
    const unsigned int fields[5] = {in_day, in_hour, in_minute, in_second, in_fraction};
    return Ops::Validate(fields);
}

void TDWDaySecondInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWDaySecondInterval::operator==(const TDWDaySecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWDaySecondInterval::operator!=(const TDWDaySecondInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWDaySecondInterval::operator<(const TDWDaySecondInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWDaySecondInterval::operator<=(const TDWDaySecondInterval& in_other) const
{
    // Equality is tested first, and Less runs only when the values differ.
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWDaySecondInterval::operator>(const TDWDaySecondInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWDaySecondInterval::operator>=(const TDWDaySecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

// Works in place and returns this object, so negating a value that is still needed calls for a
// copy first.
TDWDaySecondInterval& TDWDaySecondInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

std::string TDWDaySecondInterval::ToString(unsigned short in_precision) const
{
    return Ops::ToString(*this, static_cast<int>(in_precision));
}

std::string TDWDaySecondInterval::ToString() const
{
    // The -1 means that no precision was requested. It cannot clash with the other overload, whose
    // unsigned short argument is never negative once widened to int.
    return Ops::ToString(*this, -1);
}

TDWDaySecondInterval TDWDaySecondInterval::Add(const TDWDaySecondInterval& in_other, short in_precision) const
{
    // Add and Subtract share Sum and differ only in the final flag; in_precision is handed on for
    // the result's fraction.
    return Ops::Sum(*this, in_other, in_precision, false);
}

TDWDaySecondInterval TDWDaySecondInterval::Subtract(const TDWDaySecondInterval& in_other, short in_precision) const
{
    return Ops::Sum(*this, in_other, in_precision, true);
}

}
}
