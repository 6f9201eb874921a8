/*
 * Holds a signed span of days, hours and minutes, with the sign kept apart from the unsigned
 * fields. Narrow text reaches the fields through the Set overloads, which end in the shared
 * interval template's Parse, while wide text goes through TDWWideText. The same template
 * validates, compares, adds and prints, so the methods here mainly choose its arguments.
 * Constructors that take text first build the zero interval and then let the parse fill it.
 */
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWDayMinuteInterval>;
}

TDWDayMinuteInterval::TDWDayMinuteInterval() : Day(0), Hour(0), Minute(0), IsNegative(false)
{
}

TDWDayMinuteInterval::TDWDayMinuteInterval(unsigned int in_day, unsigned int in_hour, unsigned int in_minute, bool in_isNegative) :
    Day(in_day), Hour(in_hour), Minute(in_minute), IsNegative(in_isNegative)
{
    // The check runs on the fields as given, so the error can carry the text of the rejected
    // value.
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // Zero has no sign: 0 days, 0 hours, 0 minutes passed with in_isNegative true is stored as
    // non-negative.
    if (Ops::AllZero(*this))
    {
        IsNegative = false;
    }
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError) : TDWDayMinuteInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWDayMinuteInterval()
{
    Set(in_text, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const std::string& in_text, bool in_throwOnError) : TDWDayMinuteInterval()
{
    Set(in_text, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWDayMinuteInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const char* in_text, bool in_throwOnError) : TDWDayMinuteInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWDayMinuteInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWDayMinuteInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // Without a stated precision the leading field gets 9. The 0 after it stands where the
    // day-to-second type passes its fraction precision, as there is no fraction here.
    Ops::Parse(*this, in_text, in_length, 9, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWDayMinuteInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWDayMinuteInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWDayMinuteInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWDayMinuteInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

bool TDWDayMinuteInterval::Validate(unsigned int in_day, unsigned int in_hour, unsigned int in_minute)
{
    // The order must match the field order of the template, from days down to minutes.
    const unsigned int fields[3] = {in_day, in_hour, in_minute};
    return Ops::Validate(fields);
}

void TDWDayMinuteInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWDayMinuteInterval::operator==(const TDWDayMinuteInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWDayMinuteInterval::operator!=(const TDWDayMinuteInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWDayMinuteInterval::operator<(const TDWDayMinuteInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWDayMinuteInterval::operator<=(const TDWDayMinuteInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWDayMinuteInterval::operator>(const TDWDayMinuteInterval& in_other) const
{
    // Greater-than is Less with the operands swapped, so a single ordering rule serves all four
    // relational operators.
    return Ops::Less(in_other, *this);
}

bool TDWDayMinuteInterval::operator>=(const TDWDayMinuteInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

// Negates this object itself and returns a reference to it, so the operand of a unary minus
// changes too.
TDWDayMinuteInterval& TDWDayMinuteInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

std::string TDWDayMinuteInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator+(const TDWDayMinuteInterval& in_other) const
{
    // The last argument picks the operation: false adds, true subtracts, as operator- below passes
    // it.
    return Ops::Sum(*this, in_other, 0, false);
}

TDWDayMinuteInterval TDWDayMinuteInterval::operator-(const TDWDayMinuteInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, true);
}

TDWDayMinuteInterval& TDWDayMinuteInterval::operator+=(const TDWDayMinuteInterval& in_other)
{
    Ops::SumInPlace(*this, in_other);
    return *this;
}

}
}
