#pragma once

#include "Support/orvex_wstring.h"

#include <sql.h>

#include <cstdint>

namespace Orvex
{
namespace Support
{
class IODBCStringConverter;
class IWarningListener;
}

namespace ODBC
{
// Copies a text into an application's wide output buffer in the driver
// manager's encoding, reporting a cut and the full length.
class OrvexWStringHelper
{
public:
    // Lengths count characters when inCharacters, else bytes. A null buffer
    // writes nothing; a negative buffer length other than SQL_NTS throws
    // InvalidArgumentException. A cut text posts the string-truncation warning
    // to the listener when one is given. The full length goes to *length
    // when length is given, also when the text was cut.
    static void ExtractWStringForODBCReturnValue(
        const Support::orvex_wstring& source,
        bool inCharacters,
        SQLWCHAR* buffer,
        std::int32_t bufferLength,
        std::int32_t* length,
        Support::IWarningListener* listener,
        bool* truncated);

    static void ExtractWStringForODBCReturnValue(
        const Support::orvex_wstring& source,
        bool inCharacters,
        SQLWCHAR* buffer,
        std::int16_t bufferLength,
        std::int16_t* length,
        Support::IWarningListener* listener,
        bool* truncated);

    static void DoExtract(
        Support::IODBCStringConverter* converter,
        const Support::orvex_wstring& source,
        bool inCharacters,
        SQLWCHAR* buffer,
        std::int32_t bufferLength,
        Support::IWarningListener* listener,
        bool* truncated);
};
}
}
