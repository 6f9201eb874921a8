#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETLiteral.h"
#include "Support/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <type_traits>

namespace Orvex {
namespace SQLEngine {

// A literal of a fixed-size type T. The text is parsed strictly once, when the node is built, so a
// literal that does not read fails the statement before any row and never fails when read.
template <typename T>
class ETFixedLiteral : public ETLiteral
{
public:
    // Numbers, exact numerics, dates, times, timestamps and GUIDs; the parser's error passes out.
    explicit ETFixedLiteral(const Support::orvex_wstring& text) : m_value(Parse(text)) {}

    // Intervals; kinds without seconds ignore the fractional precision.
    ETFixedLiteral(const Support::orvex_wstring& text, unsigned int leadingPrecision, unsigned int fractionalPrecision)
        : m_value(ParseInterval(text, leadingPrecision, fractionalPrecision))
    {
    }

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETFixedLiteral"); }

    // The whole value into the holder, whose type is the literal's; the NULL flag, offset and size
    // are the caller's. Always false.
    bool RetrieveData(ETDataRequest& request) override
    {
        *static_cast<T*>(request.GetSqlData()->GetBuffer()) = m_value;
        return false;
    }

    const T& GetValue() const { return m_value; }

private:
    static T Parse(const Support::orvex_wstring& text)
    {
        if constexpr (std::is_arithmetic<T>::value)
        {
            return Support::NumberConverter::ConvertWStringToType<T>(text, true);
        }
        else
        {
            T value;
            value.Set(text, true);
            return value;
        }
    }

    static T ParseInterval(const Support::orvex_wstring& text, unsigned int leadingPrecision,
        unsigned int fractionalPrecision)
    {
        if constexpr (std::is_constructible<T, const Support::orvex_wstring&, unsigned int, unsigned int, bool>::value)
        {
            return T(text, leadingPrecision, fractionalPrecision, true);
        }
        else
        {
            return T(text, leadingPrecision, true);
        }
    }

    const T m_value;
};

} // namespace SQLEngine
} // namespace Orvex
