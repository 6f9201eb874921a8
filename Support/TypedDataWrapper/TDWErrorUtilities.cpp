/*
 * Builds and throws the exceptions of the typed data model, one function per error. Each function
 * pairs an error code with its message parameters in a fixed order, and numbers become text
 * through DecimalText or Utf8Text. None of them returns to its caller.
 */
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/InvalidTypeConversionException.h"
#include "Support/SupportException.h"

#include <string>

namespace Orvex {
namespace Support {

namespace {

orvex_wstring Utf8Text(const std::string& digits)
{
    // Naming the encoding keeps the conversion independent of any default code page. The digits
    // and minus sign from std::to_string are plain ASCII and so valid UTF-8.
    return orvex_wstring(reinterpret_cast<const unsigned char*>(digits.c_str()),
                         static_cast<int>(digits.size()), ENC_UTF_8);
}

} // namespace

orvex_wstring TDWErrorUtilities::DecimalText(long long value)
{
    return Utf8Text(std::to_string(value));
}

void TDWErrorUtilities::ThrowMaxPrecisionExceeded(unsigned long long value)
{
    // The value is converted as unsigned here, because DecimalText takes a signed long long:
    // 18446744073709551615 would come out as -1. The second parameter is the limit itself.
    throw BadPrecisionException(SupportError(SI_ERR_MAX_PRECISION_EXCEEDED),
                                {Utf8Text(std::to_string(value)), DecimalText(9)});
}

void TDWErrorUtilities::ThrowPrecLessThanZero()
{
    throw BadPrecisionException(SupportError(SI_ERR_PREC_LESS_THAN_ZERO));
}

void TDWErrorUtilities::ThrowScaleLessThanZero()
{
    throw BadScaleException(SupportError(SI_ERR_SCALE_LESS_THAN_ZERO));
}

void TDWErrorUtilities::ThrowSqlTypeNotSupported(const orvex_wstring& typeName, short sqlType)
{
    throw SupportException(SupportError(SI_ERR_SQL_TYPE_NOT_SUPPORTED),
                           {typeName, DecimalText(sqlType)});
}

void TDWErrorUtilities::ThrowSqlTDWTypeNotSupported(long long tdwType)
{
    throw SupportException(SupportError(SI_ERR_SQLTDW_TYPE_NOT_SUPPORTED), {DecimalText(tdwType)});
}

void TDWErrorUtilities::ThrowDataConvAlgorithmNotSupported(
    const orvex_wstring& sourceName, const orvex_wstring& targetName)
{
    throw InvalidTypeConversionException(SupportError(SI_ERR_DATA_CONV_ALGORITHM_NOT_SUPPORTED),
                                         {sourceName, targetName});
}

void TDWErrorUtilities::ThrowTDWTypeNotFoundForSqlType(const orvex_wstring& typeName, short sqlType)
{
    throw SupportException(SupportError(SI_ERR_TDW_TYPE_NOT_FOUND_FOR_SQL_TYPE),
                           {typeName, DecimalText(sqlType)});
}

void TDWErrorUtilities::ThrowTDWTypeNotFoundForCType(const orvex_wstring& typeName, short cType)
{
    throw SupportException(SupportError(SI_ERR_TDW_TYPE_NOT_FOUND_FOR_C_TYPE), {typeName, DecimalText(cType)});
}

void TDWErrorUtilities::ThrowInvalidParamSqlDataType(short sqlType)
{
    throw SupportException(SupportError(SI_ERR_INVALID_PARAM_SQL_DATA_TYPE), {DecimalText(sqlType)});
}

void TDWErrorUtilities::ThrowDataConvAlgorithmError()
{
    throw SupportException(SupportError(SI_ERR_DATA_CONV_ALGORITHM_ERROR));
}

} // namespace Support
} // namespace Orvex
