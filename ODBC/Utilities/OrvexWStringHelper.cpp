/*
 * Converts a text into the application's wide buffer through the platform's string converter and
 * reports a cut and the full length separately. The 32-bit overload does the work through
 * DoExtract and then measures the source; the 16-bit overload widens its buffer length, calls the
 * other one and narrows the result.
 */
#include "ODBC/Utilities/OrvexWStringHelper.h"

#include "Support/ErrorException.h"
#include "Support/IODBCStringConverter.h"
#include "Support/IWarningListener.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/Platform.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdint>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

// A null buffer skips both the length check and the conversion, so the text then counts as not
// cut.
void OrvexWStringHelper::DoExtract(
    IODBCStringConverter* converter,
    const orvex_wstring& source,
    bool inCharacters,
    SQLWCHAR* buffer,
    std::int32_t bufferLength,
    IWarningListener* listener,
    bool* truncated)
{
    bool cut = false;
    if (nullptr != buffer)
    {
        // SQL_NTS is itself negative, so it needs its own exemption from the check.
        if ((bufferLength < 0) && (SQL_NTS != bufferLength))
        {
            ORVEX_THROW_INVALID_ARG("ODBC/Utilities/OrvexWStringHelper");
        }
        converter->ConvertWStringToSQLWCHARString(
            source, reinterpret_cast<unsigned char*>(buffer), bufferLength, !inCharacters, cut);
    }
    if (cut)
    {
        if (nullptr != listener)
        {
            listener->PostWarning(DIAG_01004, ODBC_COMPONENT_ID, "StrRightTruncWarn", -1, -1);
        }
        if (nullptr != truncated)
        {
            *truncated = true;
        }
        return;
    }
    if (nullptr != truncated)
    {
        *truncated = false;
    }
}

void OrvexWStringHelper::ExtractWStringForODBCReturnValue(
    const orvex_wstring& source,
    bool inCharacters,
    SQLWCHAR* buffer,
    std::int32_t bufferLength,
    std::int32_t* length,
    IWarningListener* listener,
    bool* truncated)
{
    IODBCStringConverter* converter = Platform::s_platform->GetODBCStringConverter();
    DoExtract(converter, source, inCharacters, buffer, bufferLength, listener, truncated);
    // Measured from the source rather than the buffer; a null text counts as 0 without asking the
    // converter.
    if (nullptr != length)
    {
        *length = source.IsNull() ? 0 : converter->GetLengthAsSQLWCHARString(source, !inCharacters);
    }
}

void OrvexWStringHelper::ExtractWStringForODBCReturnValue(
    const orvex_wstring& source,
    bool inCharacters,
    SQLWCHAR* buffer,
    std::int16_t bufferLength,
    std::int16_t* length,
    IWarningListener* listener,
    bool* truncated)
{
    std::int32_t fullLength = 0;
    // Widening keeps the sign, so SQL_NTS passes through unchanged. Without a length pointer the
    // full length is not computed at all.
    ExtractWStringForODBCReturnValue(
        source,
        inCharacters,
        buffer,
        static_cast<std::int32_t>(bufferLength),
        (nullptr != length) ? &fullLength : nullptr,
        listener,
        truncated);
    // A full length of 40000, for example, is reported as 32767.
    if (nullptr != length)
    {
        // A length beyond the 16-bit range must not wrap to a negative one.
        *length = static_cast<std::int16_t>(std::min<std::int32_t>(fullLength, INT16_MAX));
    }
}
