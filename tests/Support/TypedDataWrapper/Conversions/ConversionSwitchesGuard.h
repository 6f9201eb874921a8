#pragma once

#include "Support/EncodingType.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {
namespace TypedDataTest {

// Saves the process-wide conversion settings and text encodings that a test
// changes, and puts them back when the test's scope ends, so that no test
// sees another's settings. Use one per test (or fixture member); tests may
// then write the switches and encodings freely.
class ConversionSwitchesGuard
{
public:
    ConversionSwitchesGuard()
        : m_keepNumstringLeadingZero(ConversionUtilities::s_keepNumstringLeadingZero),
          m_numstringTruncateZero(ConversionUtilities::s_numstringTruncateZero),
          m_padIntervalLeadingField(ConversionUtilities::s_padIntervalLeadingField),
          m_keepZeroTimestampFraction(ConversionUtilities::s_keepZeroTimestampFraction),
          m_keepZeroTimeFraction(ConversionUtilities::s_keepZeroTimeFraction),
          m_appCharEncoding(orvex_wstring::s_appCharEncoding),
          m_driverManagerEncoding(orvex_wstring::s_driverManagerEncoding),
          m_databaseCharEncoding(orvex_wstring::s_databaseCharEncoding),
          m_databaseWCharEncoding(orvex_wstring::s_databaseWCharEncoding)
    {
    }

    ~ConversionSwitchesGuard()
    {
        ConversionUtilities::s_keepNumstringLeadingZero = m_keepNumstringLeadingZero;
        ConversionUtilities::s_numstringTruncateZero = m_numstringTruncateZero;
        ConversionUtilities::s_padIntervalLeadingField = m_padIntervalLeadingField;
        ConversionUtilities::s_keepZeroTimestampFraction = m_keepZeroTimestampFraction;
        ConversionUtilities::s_keepZeroTimeFraction = m_keepZeroTimeFraction;
        orvex_wstring::s_appCharEncoding = m_appCharEncoding;
        orvex_wstring::s_driverManagerEncoding = m_driverManagerEncoding;
        orvex_wstring::s_databaseCharEncoding = m_databaseCharEncoding;
        orvex_wstring::s_databaseWCharEncoding = m_databaseWCharEncoding;
    }

    ConversionSwitchesGuard(const ConversionSwitchesGuard&) = delete;
    ConversionSwitchesGuard& operator=(const ConversionSwitchesGuard&) = delete;

private:
    const bool m_keepNumstringLeadingZero;
    const bool m_numstringTruncateZero;
    const bool m_padIntervalLeadingField;
    const bool m_keepZeroTimestampFraction;
    const bool m_keepZeroTimeFraction;
    const EncodingType m_appCharEncoding;
    const EncodingType m_driverManagerEncoding;
    const EncodingType m_databaseCharEncoding;
    const EncodingType m_databaseWCharEncoding;
};

} // namespace TypedDataTest
} // namespace Support
} // namespace Orvex
