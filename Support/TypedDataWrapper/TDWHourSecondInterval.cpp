/*
 * Implements an interval of hours, minutes, seconds and a fraction as thin calls into
 * TDWIntervalOps. The object does not record the precision of m_fraction, so callers must remember
 * it and pass it to Add, Subtract and ToString. Text reaches the fields through Ops::Parse in one
 * of two modes, and the chosen Set overload decides how the fraction digits are scaled.
 */
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWHourSecondInterval>;
}

TDWHourSecondInterval::TDWHourSecondInterval() : m_hour(0), m_minute(0), m_second(0), m_fraction(0), m_isNegative(false)
{
}

TDWHourSecondInterval::TDWHourSecondInterval(unsigned int in_hour, unsigned int in_minute, unsigned int in_second, unsigned int in_fraction, bool in_isNegative) :
    m_hour(in_hour), m_minute(in_minute), m_second(in_second), m_fraction(in_fraction), m_isNegative(in_isNegative)
{
    // IsValid tests the hour, minute and second but not the fraction; the static Validate also
    // requires the fraction to be below 10^9.
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    if (Ops::AllZero(*this))
    {
        m_isNegative = false;
    }
}

TDWHourSecondInterval::TDWHourSecondInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError) : TDWHourSecondInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_fractionPrecision, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWHourSecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const std::string& in_text, bool in_throwOnError) : TDWHourSecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWHourSecondInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const char* in_text, bool in_throwOnError) : TDWHourSecondInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWHourSecondInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError)
{
    // Full mode scales the fraction to in_fractionPrecision: the digit 5 with precision 3 is
    // stored as 5 * 100 = 500. More digits than the precision are rejected.
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, in_fractionPrecision, Ops::ParseMode::Full, in_throwOnError);
}

void TDWHourSecondInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    // Short mode ignores both nines and stores the fraction as the number its digits spell, so .5
    // gives 5 here, not 500000000.
    Ops::Parse(*this, in_text, in_length, 9, 9, Ops::ParseMode::Short, in_throwOnError);
}

void TDWHourSecondInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

void TDWHourSecondInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWHourSecondInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWHourSecondInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

bool TDWHourSecondInterval::Validate(unsigned int in_hour, unsigned int in_minute, unsigned int in_second, unsigned int in_fraction)
{
    const unsigned int fields[4] = {in_hour, in_minute, in_second, in_fraction};
    return Ops::Validate(fields);
}

void TDWHourSecondInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWHourSecondInterval::operator==(const TDWHourSecondInterval& in_other) const
{
    // Fractions are compared as raw numbers, so both sides need the same precision: 5 tenths and
    // 500 thousandths are unequal here.
    return Ops::Equal(*this, in_other);
}

bool TDWHourSecondInterval::operator!=(const TDWHourSecondInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWHourSecondInterval::operator<(const TDWHourSecondInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWHourSecondInterval::operator<=(const TDWHourSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWHourSecondInterval::operator>(const TDWHourSecondInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWHourSecondInterval::operator>=(const TDWHourSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

TDWHourSecondInterval& TDWHourSecondInterval::operator-()
{
    // This changes the operand itself, so negating a value that is still needed requires a copy
    // first.
    Ops::Negate(*this);
    return *this;
}

std::string TDWHourSecondInterval::ToString(short in_precision) const
{
    // A negative precision is raised to 0 because Ops::ToString takes a negative one as a request
    // for all digits. With precision 3, a fraction of 5 prints as 005 and 123456 is cut to 123.
    return Ops::ToString(*this, (in_precision < 0) ? 0 : static_cast<int>(in_precision));
}

std::string TDWHourSecondInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

TDWHourSecondInterval TDWHourSecondInterval::Add(const TDWHourSecondInterval& in_other, short in_precision) const
{
    // in_precision sets how many fraction units make a second, and both operands must use it. With
    // 3, 1 s 700 plus 2 s 600 is 1700 + 2600 = 4300, giving 4 s 300. Hours above 999,999,999 throw
    // the value error.
    return Ops::Sum(*this, in_other, in_precision, false);
}

TDWHourSecondInterval TDWHourSecondInterval::Subtract(const TDWHourSecondInterval& in_other, short in_precision) const
{
    // Flips the right operand's sign and adds, so borrowing is automatic: 1200 - 2500 = -1300
    // becomes a negative 1 s 300 at precision 3.
    return Ops::Sum(*this, in_other, in_precision, true);
}

}
}
