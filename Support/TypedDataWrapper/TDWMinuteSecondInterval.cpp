/*
 * Represents a signed minute-to-second span as separate magnitude fields plus a sign flag, and
 * leaves parsing, comparison, printing and arithmetic to the shared TDWIntervalOps template. That
 * template works from the constants and member pointers the class declares. Narrow text funnels
 * into one of two counted Set overloads, which differ in parse mode, while wide text goes through
 * TDWWideText. The fields are public, so a direct write bypasses both the range check and the
 * positive-zero rule of the field constructor.
 */
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

#include "Support/TypedDataWrapper/TDWTextFields.h"
#include "Support/TypedDataWrapper/TDWWideText.h"

namespace Orvex
{
namespace Support
{
namespace
{
    using Ops = TDWIntervalOps<TDWMinuteSecondInterval>;
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval() : m_minute(0), m_second(0), m_fraction(0), m_isNegative(false)
{
}

// The fields are stored before the check because IsValid and ToString read the object, not the
// arguments.
TDWMinuteSecondInterval::TDWMinuteSecondInterval(unsigned int in_minute, unsigned int in_second, unsigned int in_fraction, bool in_isNegative) :
    m_minute(in_minute), m_second(in_second), m_fraction(in_fraction), m_isNegative(in_isNegative)
{
    if (!IsValid())
    {
        TDWErrors::Throw(VALUE_ERROR, ToString());
    }
    // Reached only by accepted values: 0, 0, 0 with in_isNegative true is stored as positive zero.
    if (Ops::AllZero(*this))
    {
        m_isNegative = false;
    }
}

// Delegating to the default constructor gives every field a defined value before any text is read.
TDWMinuteSecondInterval::TDWMinuteSecondInterval(const orvex_wstring& in_text, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError) : TDWMinuteSecondInterval()
{
    TDWWideText::SetFrom(*this, in_text, in_leadingPrecision, in_fractionPrecision, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const orvex_wstring& in_text, bool in_throwOnError) : TDWMinuteSecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const std::string& in_text, bool in_throwOnError) : TDWMinuteSecondInterval()
{
    Set(in_text, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const char* in_text, unsigned int in_length, bool in_throwOnError) : TDWMinuteSecondInterval()
{
    Set(in_text, in_length, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const char* in_text, bool in_throwOnError) : TDWMinuteSecondInterval()
{
    Set(in_text, in_throwOnError);
}

void TDWMinuteSecondInterval::Set(const char* in_text, unsigned int in_length, unsigned int in_leadingPrecision, unsigned int in_fractionPrecision, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, in_leadingPrecision, in_fractionPrecision, Ops::ParseMode::Full, in_throwOnError);
}

// Short mode checks no precision, so the two 9s set no limit here. A fraction of ".050" is kept as
// 50, whereas the full parser at fraction precision 9 scales it to 50000000.
void TDWMinuteSecondInterval::Set(const char* in_text, unsigned int in_length, bool in_throwOnError)
{
    Ops::Parse(*this, in_text, in_length, 9, 9, Ops::ParseMode::Short, in_throwOnError);
}

void TDWMinuteSecondInterval::Set(const std::string& in_text, bool in_throwOnError)
{
    Set(in_text.data(), static_cast<unsigned int>(in_text.size()), in_throwOnError);
}

// TextLength turns a null pointer into length 0, so strlen never sees null.
void TDWMinuteSecondInterval::Set(const char* in_text, bool in_throwOnError)
{
    Set(in_text, TDWTextFields::TextLength(in_text), in_throwOnError);
}

void TDWMinuteSecondInterval::Set(const orvex_wstring& in_text, bool in_throwOnError)
{
    TDWWideText::SetFrom(*this, in_text, in_throwOnError);
}

bool TDWMinuteSecondInterval::IsValid() const
{
    return Ops::IsValid(*this);
}

// Being static, this tests raw numbers without an object, whose constructor would throw on bad
// ones. The array must keep the order of FIELDS: minute, second, fraction.
bool TDWMinuteSecondInterval::Validate(unsigned int in_minute, unsigned int in_second, unsigned int in_fraction)
{
    const unsigned int fields[3] = {in_minute, in_second, in_fraction};
    return Ops::Validate(fields);
}

void TDWMinuteSecondInterval::SetToInvalidValue()
{
    Ops::SetInvalid(*this);
}

bool TDWMinuteSecondInterval::operator==(const TDWMinuteSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other);
}

bool TDWMinuteSecondInterval::operator!=(const TDWMinuteSecondInterval& in_other) const
{
    return !Ops::Equal(*this, in_other);
}

bool TDWMinuteSecondInterval::operator<(const TDWMinuteSecondInterval& in_other) const
{
    return Ops::Less(*this, in_other);
}

bool TDWMinuteSecondInterval::operator<=(const TDWMinuteSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(*this, in_other);
}

bool TDWMinuteSecondInterval::operator>(const TDWMinuteSecondInterval& in_other) const
{
    return Ops::Less(in_other, *this);
}

bool TDWMinuteSecondInterval::operator>=(const TDWMinuteSecondInterval& in_other) const
{
    return Ops::Equal(*this, in_other) || Ops::Less(in_other, *this);
}

// Changes the operand itself: after b = -a, a has been negated too. Copy first if the old value is
// still needed.
TDWMinuteSecondInterval& TDWMinuteSecondInterval::operator-()
{
    Ops::Negate(*this);
    return *this;
}

std::string TDWMinuteSecondInterval::ToString(unsigned short in_precision) const
{
    return Ops::ToString(*this, static_cast<int>(in_precision));
}

// The -1 asks for the stored fraction's own digit count. A fraction of 50 prints at precision 2,
// so leading zeros dropped by the short parser do not come back.
std::string TDWMinuteSecondInterval::ToString() const
{
    return Ops::ToString(*this, -1);
}

// Minutes weigh 60 and seconds 1, so 1:50 plus 0:20 is 110 + 20 = 130 seconds, or 2:10.
TDWMinuteSecondInterval TDWMinuteSecondInterval::Add(const TDWMinuteSecondInterval& in_other, short in_precision) const
{
    return Ops::Sum(*this, in_other, in_precision, false);
}

TDWMinuteSecondInterval TDWMinuteSecondInterval::Subtract(const TDWMinuteSecondInterval& in_other, short in_precision) const
{
    return Ops::Sum(*this, in_other, in_precision, true);
}

}
}
