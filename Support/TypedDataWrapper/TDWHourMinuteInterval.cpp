/*
 * Gives the hour-and-minute interval its behaviour by handing the work to TDWIntervalOps, which
 * reads the shape the class declares: two fields with units of 60 and 1, split by one colon. The
 * text constructors zero the value first and then parse into it, and the char overloads of Set end
 * in Ops::Parse. When in_throwOnError is false, a bad text is reported only through the stored
 * value, so callers have to test IsValid before using it.
 */
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWHourMinuteInterval>;
}

TDWHourMinuteInterval::TDWHourMinuteInterval() : m_hour(0), m_minute(0), m_isNegative(false)
{
}

TDWHourMinuteInterval::TDWHourMinuteInterval(unsigned int in_hour, unsigned int in_minute, bool in_isNegative) :
    m_hour(in_hour), m_minute(in_minute), m_isNegative(in_isNegative)
{
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // Equality compares signs before fields, so a negative zero would differ from a positive one;
    // clearing the sign leaves one form of zero.
    if (Ops::AllZero(*this))
    {
        m_isNegative = false;
    }
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, bool in_throwOnError) : TDWHourMinuteInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWHourMinuteInterval()
{
    Set(in_text, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const std::string& in_text, bool in_throwOnError) : TDWHourMinuteInterval()
{
    Set(in_text, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWHourMinuteInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const char* in_text, bool in_throwOnError) : TDWHourMinuteInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWHourMinuteInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, bool in_throwOnError)
{
    // The hour must stay below 10 to the power of in_leadingPrecision: with 2, 99:59 passes and
    // 100:00 is rejected. The 0 is a fraction precision, unused here because the type has no
    // fraction.
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWHourMinuteInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, 9, 0, Ops::ParseMode::Full, in_throwOnError);
}

void TDWHourMinuteInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWHourMinuteInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWHourMinuteInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWHourMinuteInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

bool TDWHourMinuteInterval::Validate(unsigned int in_hour, unsigned int in_minute)
{
    const unsigned int fields[2] = {in_hour, in_minute};
    // The minute bound is 60 / 1 = 60, so 59 passes and 60 fails; hours may reach 999,999,999.
    return Ops::Validate(fields);
}

void TDWHourMinuteInterval::SetToInvalidValue()
{
    // Both fields become 4294967295, which fails IsValid; the sign keeps its former value.
    Ops::SetInvalid(*this);
}

bool TDWHourMinuteInterval::operator==(const TDWHourMinuteInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWHourMinuteInterval::operator!=(const TDWHourMinuteInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWHourMinuteInterval::operator<(const TDWHourMinuteInterval& in_other) const
{
    // Among negative values the larger magnitude comes first, so -2:00 is less than -1:30.
    return Ops::Less(*this, in_other);
}

bool TDWHourMinuteInterval::operator<=(const TDWHourMinuteInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWHourMinuteInterval::operator>(const TDWHourMinuteInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWHourMinuteInterval::operator>=(const TDWHourMinuteInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

TDWHourMinuteInterval& TDWHourMinuteInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

std::string TDWHourMinuteInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator+(const TDWHourMinuteInterval& in_other) const
{
    // Both operands become signed minutes, so carries need no special step: 1:40 + 0:30 is 100 +
    // 30 = 130, stored as 2:10.
    return Ops::Sum(*this, in_other, 0, false);
}

TDWHourMinuteInterval TDWHourMinuteInterval::operator-(const TDWHourMinuteInterval& in_other) const
{
    return Ops::Sum(*this, in_other, 0, true);
}

TDWHourMinuteInterval& TDWHourMinuteInterval::operator+=(const TDWHourMinuteInterval& in_other)
{
    // A running total may pass 999,999,999 hours and then fails IsValid while still being the
    // correct sum. On overflow the throw comes before the assignment, so the old total survives.
    Ops::SumInPlace(*this, in_other);
    return *this;
}

}
}
