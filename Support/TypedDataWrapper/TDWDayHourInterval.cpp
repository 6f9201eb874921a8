/*
 * Represents a signed span of days and hours as two unsigned magnitudes and a separate sign flag.
 * Nearly all the work is forwarded to the shared interval operations, instantiated for this type;
 * this code supplies the field order, the parse settings and the overload plumbing. The narrow
 * text overloads converge on the same Parse call, and the comparisons are built from just Equal
 * and Less. Text constructors first set the fields to zero through the default constructor and
 * then parse into them.
 */
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWDayHourInterval>;
}

TDWDayHourInterval::TDWDayHourInterval() : Day(0), Hour(0), IsNegative(false)
{
}

TDWDayHourInterval::TDWDayHourInterval(unsigned int in_day, unsigned int in_hour, bool in_isNegative) :
    Day(in_day), Hour(in_hour), IsNegative(in_isNegative)
{
    // Checked before the sign is touched, so the error text shows the interval exactly as it was
    // passed in.
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // Clears the sign of a zero span: 0 days 0 hours passed as negative is stored as non-negative.
    if (Ops::AllZero(*this))
    {
        IsNegative = false;
    }
}

TDWDayHourInterval::TDWDayHourInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError) : TDWDayHourInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWDayHourInterval()
{
    Set(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const std::string& in_text, bool in_throwOnError) : TDWDayHourInterval()
{
    Set(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWDayHourInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const char* in_text, bool in_throwOnError) : TDWDayHourInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWDayHourInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWDayHourInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // Callers that give no leading precision get 9; otherwise this is the same parse as the
    // overload above.
    Ops::Parse(*this, in_text, in_length, 9, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWDayHourInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    // Passes the stored size, so the text is not cut at an embedded null character.
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWDayHourInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWDayHourInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWDayHourInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

bool TDWDayHourInterval::Validate(unsigned int in_day, unsigned int in_hour)
{
    // Leading field first; the order must match the one the shared operations use for this type.
    // The sign takes no part in validity.
    const unsigned int fields[2] = {in_day, in_hour};
    return Ops::Validate(fields);
}

void TDWDayHourInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWDayHourInterval::operator==(const TDWDayHourInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWDayHourInterval::operator!=(const TDWDayHourInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWDayHourInterval::operator<(const TDWDayHourInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWDayHourInterval::operator<=(const TDWDayHourInterval& in_other) const
{
    // Needs Equal and Less to agree on what is the same interval; the other ordering operators
    // reuse the same two, with operands swapped for the greater-than forms.
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWDayHourInterval::operator>(const TDWDayHourInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWDayHourInterval::operator>=(const TDWDayHourInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

TDWDayHourInterval& TDWDayHourInterval::operator-()
{
    // Negates this object and returns a reference to it, so applying the minus to a variable
    // changes that variable.
    Ops::Negate(*this);
    return *this;
}

std::string TDWDayHourInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

TDWDayHourInterval TDWDayHourInterval::operator+(const TDWDayHourInterval& in_other) const
{
    // The last argument selects the operation: false adds, true subtracts. Both operands stay
    // unchanged and the result is a new interval.
    return Ops::Sum(*this, in_other, 0, false);
}

TDWDayHourInterval TDWDayHourInterval::operator-(const TDWDayHourInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, true);
}

TDWDayHourInterval& TDWDayHourInterval::operator+=(const TDWDayHourInterval& in_other)
{
    // Changes this interval and returns it for chaining, unlike the binary plus, which leaves both
    // sides alone.
    Ops::SumInPlace(*this, in_other);
    return *this;
}

}
}
