#pragma once

#include "ODBC/Diagnostics/DiagManager.h"
#include "Support/AttributeData.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace Orvex
{
namespace ODBC
{
// The conversions of the narrow exports: each narrow argument becomes the
// wide argument of the method its W twin calls, and each wide result comes
// back in the application's ANSI encoding.
class CInterfaceUtilities
{
public:
    typedef std::vector<unsigned char> WideBuffer;

    // Size in bytes of one code unit of the driver manager's wide encoding.
    static std::size_t WideUnitSize();

    // Below zero and not SQL_NTS: refused with HY090 before anything is sized.
    static bool IsInvalidInputLength(SQLLEN length) { return (length < 0) && (SQL_NTS != length); }

    // The wide form of a narrow input, terminated; returns its length in code
    // units (inBytes false) or bytes. A null text keeps its length.
    static SQLINTEGER WidenInput(const SQLCHAR* text, SQLINTEGER length, bool inBytes, WideBuffer& wide);

    // A catalog function's string argument: the null string for a null
    // text, SQL_NTS up to the terminator, otherwise length bytes of the
    // application's ANSI encoding (narrow) or code units of the driver
    // manager's (wide). The length must have passed IsInvalidInputLength.
    static Support::orvex_wstring CatalogArgument(const SQLCHAR* text, SQLSMALLINT length);
    static Support::orvex_wstring CatalogArgument(const SQLWCHAR* text, SQLSMALLINT length);

    // The pointer to hand on for a widened input: null for a null text.
    static SQLWCHAR* InputPointer(const SQLCHAR* text, WideBuffer& wide)
    {
        return (nullptr == text) ? nullptr : reinterpret_cast<SQLWCHAR*>(wide.data());
    }

    // Writes the terminated wide text into out as ANSI text of at most
    // bufferLength bytes with its terminator; returns the full ANSI length
    // and sets truncated when the text did not fit.
    static std::size_t NarrowOutput(const WideBuffer& wide, SQLCHAR* out, SQLLEN bufferLength, bool& truncated);

    // The value type of an information type; an unknown one throws.
    static Support::AttributeType GetInfoSqlType(SQLUSMALLINT infoType);
    static bool IsStringDescField(SQLSMALLINT fieldId);
    static bool IsStringDiagField(SQLSMALLINT diagId);
    static bool IsStringColumnField(SQLUSMALLINT fieldId);

    static Support::ErrorException InvalidLength()
    {
        return Support::ErrorException(Support::DIAG_HY090, Support::ODBC_COMPONENT_ID, "InvalidStrOrBuffLen");
    }

    static Support::ErrorException InputConversionFailed()
    {
        return Support::ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "InputStringToUnicodeConvErr");
    }

    // Narrow output in characters around call(SQLWCHAR* buffer, Len capacity,
    // Len* length): the wide buffer holds as many characters as the caller's
    // bytes (capped at what Len holds), the returned length is the larger of
    // the character count and the ANSI byte length, and a cut text is a
    // 01004 warning posted on diag. A repeatable call is made again with
    // room for the whole text when it was cut or only its length was asked
    // for, so that the length told is the ANSI byte length.
    template <typename Len, typename Call>
    static SQLRETURN OutputInCharacters(
        DiagManager* diag, SQLCHAR* out, Len bufferLength, Len* length, bool passNeedData, bool repeatable, Call&& call)
    {
        WideBuffer wide;
        Len capacity = bufferLength;
        if ((nullptr != out) || repeatable)
        {
            capacity = Allocate<Len>(wide, std::max<SQLLEN>(bufferLength, 0) + 1);
        }
        Len wideLength = 0;
        SQLRETURN rc = call(wide.empty() ? nullptr : reinterpret_cast<SQLWCHAR*>(wide.data()), capacity, &wideLength);
        if (repeatable && SQL_SUCCEEDED(rc) && (wideLength >= capacity) && (capacity < std::numeric_limits<Len>::max()))
        {
            capacity = Allocate<Len>(wide, static_cast<SQLLEN>(wideLength) + 1);
            rc = call(reinterpret_cast<SQLWCHAR*>(wide.data()), capacity, &wideLength);
        }
        return Finish(diag, wide, out, bufferLength, length, wideLength, rc, passNeedData);
    }

    // Narrow output in bytes around call(SQLPOINTER buffer, Len capacity,
    // Len* length), lengths in bytes of the wide form. Without a caller's
    // buffer the text is still read, so that its ANSI byte length is told.
    template <typename Len, typename Call>
    static SQLRETURN OutputInBytes(DiagManager* diag, SQLPOINTER out, Len bufferLength, Len* length, Call&& call)
    {
        const SQLLEN unit = static_cast<SQLLEN>(WideUnitSize());
        SQLLEN units = static_cast<SQLLEN>(bufferLength) + 1;
        if (nullptr == out)
        {
            Len probe = 0;
            SQLRETURN rc = call(nullptr, 0, &probe);
            if (!SQL_SUCCEEDED(rc))
            {
                return rc;
            }
            units = static_cast<SQLLEN>(probe) / unit + 1;
        }
        const Len capacity = CapLength<Len>(units * unit, unit);
        WideBuffer wide(static_cast<std::size_t>(capacity) + static_cast<std::size_t>(unit), 0);
        Len wideLength = 0;
        SQLRETURN rc = call(wide.data(), capacity, &wideLength);
        return Finish(
            diag, wide, static_cast<SQLCHAR*>(out), bufferLength, length, static_cast<Len>(wideLength / unit), rc, false);
    }

    CInterfaceUtilities() = delete;

private:
    // A zeroed wide buffer of units code units plus a terminator; returns
    // the capacity to announce.
    template <typename Len>
    static Len Allocate(WideBuffer& wide, SQLLEN units)
    {
        const Len capacity = CapLength<Len>(units);
        wide.assign((static_cast<std::size_t>(capacity) + 1) * WideUnitSize(), 0);
        return capacity;
    }

    // value capped at the largest Len that is a multiple of multiple.
    template <typename Len>
    static Len CapLength(SQLLEN value, SQLLEN multiple = 1)
    {
        const SQLLEN most = static_cast<SQLLEN>(std::numeric_limits<Len>::max()) / multiple * multiple;
        return static_cast<Len>(std::min(value, most));
    }

    template <typename Len>
    static SQLRETURN Finish(
        DiagManager* diag,
        const WideBuffer& wide,
        SQLCHAR* out,
        Len bufferLength,
        Len* length,
        Len wideLength,
        SQLRETURN rc,
        bool passNeedData)
    {
        if (!SQL_SUCCEEDED(rc) && !(passNeedData && (SQL_NEED_DATA == rc)))
        {
            return rc;
        }
        Len reported = wideLength;
        bool truncated = false;
        if (!wide.empty())
        {
            const std::size_t ansiLength = NarrowOutput(wide, out, bufferLength, truncated);
            reported = std::max(reported, CapLength<Len>(static_cast<SQLLEN>(ansiLength)));
        }
        if (nullptr != length)
        {
            *length = reported;
        }
        if (truncated && (nullptr != out))
        {
            // The diagnostic exports never post on a handle: their cut only promotes the code.
            if (nullptr != diag)
            {
                diag->PostWarning(Support::DIAG_01004, Support::ODBC_COMPONENT_ID, Support::orvex_wstring("StrRightTruncWarn"), -1, -1);
            }
            if (SQL_SUCCESS == rc)
            {
                rc = SQL_SUCCESS_WITH_INFO;
            }
        }
        return rc;
    }
};
}
}
