#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {

// The exceptions of the typed data model, each with the parameter list its
// message text expects. Every one carries component 3.
class TDWErrorUtilities
{
public:
    // Decimal text of a number, independent of the application's ANSI encoding.
    static orvex_wstring DecimalText(long long value);

    // BadPrecisionException "MaxPrecisionExceeded": [value, "9"].
    // Only values above the limit reach it, so the value is never negative.
    [[noreturn]] static void ThrowMaxPrecisionExceeded(unsigned long long value);

    // BadPrecisionException "PrecLessThanZero", no parameters.
    [[noreturn]] static void ThrowPrecLessThanZero();

    // BadScaleException "ScaleLessThanZero", no parameters.
    [[noreturn]] static void ThrowScaleLessThanZero();

    // SupportException "SQLTypeNotSupported": [type name, code].
    [[noreturn]] static void ThrowSqlTypeNotSupported(const orvex_wstring& typeName, short sqlType);

    // SupportException "SQLTDWTypeNotSupported": [TDW type].
    [[noreturn]] static void ThrowSqlTDWTypeNotSupported(long long tdwType);

    // InvalidTypeConversionException "DataConvAlgorithmNotSupported": [source, target].
    [[noreturn]] static void ThrowDataConvAlgorithmNotSupported(
        const orvex_wstring& sourceName, const orvex_wstring& targetName);

    // SupportException "TDWTypeNotFoundForSqlType": [type name, code].
    [[noreturn]] static void ThrowTDWTypeNotFoundForSqlType(const orvex_wstring& typeName, short sqlType);

    // SupportException "TDWTypeNotFoundForCType": [type name, code].
    [[noreturn]] static void ThrowTDWTypeNotFoundForCType(const orvex_wstring& typeName, short cType);

    // SupportException "InvalidParamSqlDataType": [code].
    [[noreturn]] static void ThrowInvalidParamSqlDataType(short sqlType);

    // SupportException "DataConvAlgorithmError", no parameters.
    [[noreturn]] static void ThrowDataConvAlgorithmError();
};

} // namespace Support
} // namespace Orvex

