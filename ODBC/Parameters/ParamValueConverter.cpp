/*
 * Turns one bound C value into the SQL value held by a parameter source. ConvertInputParamValue
 * first settles whether the value is null, a default or real data, then works out its byte length,
 * sizes the holder and runs the converter it was given. The helpers resolve SQL_C_DEFAULT and
 * check or measure lengths. No state is kept between calls, but the value, its metadata and the
 * source passed in are changed.
 */
#include "ODBC/Parameters/ParamValueConverter.h"

#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Parameters/DataParamSource.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IWStringConverter.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include <cstring>
#include <memory>

using namespace Orvex::ODBC;
using Orvex::Support::ErrorException;
using Orvex::Support::SqlCData;
using Orvex::Support::SqlTypeMetadata;

namespace
{
bool IsCharacterCType(SQLSMALLINT cType)
{
    return (SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType);
}

// For these types the application's length counts, even when the value is bound as SQL_C_DEFAULT.
bool IsVariableLengthSqlType(const SqlTypeMetadata& metadata)
{
    return metadata.IsCharacterType() || metadata.IsWideCharacterType() || metadata.IsBinaryType();
}

// The byte length of a value given as SQL_NTS.
SQLLEN MeasureTerminated(SQLSMALLINT cType, const void* data)
{
    switch (cType)
    {
        case SQL_C_CHAR:
        // Binary data given as SQL_NTS ends at its first zero byte, just like narrow text.
        case SQL_C_BINARY:
            return static_cast<SQLLEN>(std::strlen(static_cast<const char*>(data)));
        case SQL_C_WCHAR:
            return Orvex::Support::orvex_wstring::GetStringConverter()->GetNulTerminatedStringLength(
                data, Orvex::Support::orvex_wstring::s_driverManagerEncoding);
        // Other C types have no terminator to look for, so SQL_NTS cannot be measured for them.
        default:
            throw ODBCInternalException(Orvex::Support::orvex_wstring(L"DataConvError"));
    }
}
}

SQLSMALLINT ParamValueConverter::ResolveCType(SQLSMALLINT cType, const SqlTypeMetadata& parameter)
{
    if (SQL_C_DEFAULT != cType)
    {
        return cType;
    }
    // The lookup goes from the parameter's TDW type to its default C type, and from there back to
    // a type code.
    const Support::TypeConversionInfo& info = Support::TypeConversionInfo::s_instance;
    return info.GetSqlTypeForTDWType(info.GetCDefaultType(parameter.GetTDWType()));
}

SQLLEN ParamValueConverter::GetLengthOfSourceData(
    const void* data, const SQLLEN* length, std::uint32_t set, std::uint16_t parameter)
{
    // A length of 0 is accepted even without data, while 5 without data is HY090. Negative lengths
    // other than SQL_NTS are HY090 too. A missing length pointer counts as SQL_NTS, which needs
    // data to measure.
    if ((nullptr != length) && (SQL_NTS != *length))
    {
        if ((*length >= 0) && ((0 == *length) || (nullptr != data)))
        {
            return *length;
        }
    }
    else if (nullptr != data)
    {
        return SQL_NTS;
    }
    throw ErrorException(
        Support::DIAG_HY090,
        Support::ODBC_COMPONENT_ID,
        "InvalidStrOrBuffLen",
        static_cast<std::int32_t>(set),
        static_cast<std::int32_t>(parameter));
}

void ParamValueConverter::ConvertInputParamValue(
    const SQLLEN* length,
    const SQLLEN* indicator,
    SqlCData* value,
    std::uint32_t set,
    std::uint16_t parameter,
    DataParamSource* source,
    DiagManager* diag,
    Support::ICToSqlConverter* converter)
{
    Support::SqlData& holder = source->GetSqlData();
    const SqlTypeMetadata& parameterType = *holder.GetMetadata();
    const bool hasData = (nullptr != value->GetDataBuffer());
    // A missing buffer with an indicator also means null, whatever the indicator holds, unless it
    // is SQL_DEFAULT_PARAM. Without an indicator, a missing buffer is not null and ends in HY090
    // below, unless the length asks for the default.
    const bool isNull = (nullptr != indicator) &&
                        ((SQL_NULL_DATA == *indicator) || (!hasData && (SQL_DEFAULT_PARAM != *indicator)));
    // Set in both cases, because the same value object serves set after set and may still be
    // marked null from the last one.
    value->SetNull(isNull);
    if (!isNull)
    {
        if ((nullptr != length) && (SQL_DEFAULT_PARAM == *length))
        {
            // A default needs no data, so this comes before the buffer check and returns without
            // touching the holder.
            source->SetInputDefaultValue(true);
            return;
        }
        if (!hasData)
        {
            throw ErrorException(
                Support::DIAG_HY090,
                Support::ODBC_COMPONENT_ID,
                "InvalidStrOrBuffLen",
                static_cast<std::int32_t>(set),
                static_cast<std::int32_t>(parameter));
        }
        Support::SqlCTypeMetadata& cType = value->GetMetadata();
        const SQLSMALLINT boundType = cType.GetCType();
        const SQLSMALLINT resolvedType = ResolveCType(boundType, parameterType);
        // The buffer address is the one that was bound, so the offset for the current set has to
        // be added.
        const void* data = static_cast<const char*>(value->GetDataBuffer()) + value->GetBindOffset();
        SQLLEN sourceLength = 0;
        if (IsCharacterCType(boundType) || (SQL_C_BINARY == boundType))
        {
            sourceLength = GetLengthOfSourceData(data, length, set, parameter);
        }
        else if (SQL_C_DEFAULT == boundType)
        {
            if (IsCharacterCType(resolvedType))
            {
                // The metadata still says SQL_C_DEFAULT here, so the encoding that goes with the
                // resolved character type is filled in.
                cType.SetEncoding(
                    (SQL_C_CHAR == resolvedType) ? Support::orvex_wstring::s_appCharEncoding
                                                 : Support::orvex_wstring::s_driverManagerEncoding);
            }
            // A fixed-size type takes the holder's present length, which has to be read before the
            // holder is resized below.
            sourceLength = (IsVariableLengthSqlType(parameterType) || IsCharacterCType(resolvedType))
                               ? GetLengthOfSourceData(data, length, set, parameter)
                               : static_cast<SQLLEN>(holder.GetLength());
            if (parameterType.IsIntervalType())
            {
                // Only fields still at their defaults are taken from the parameter, so settings
                // made by the application win. The scale has no test of its own and follows the
                // precision.
                if (cType.IsLengthOrIntervalPrecisionDefault())
                {
                    cType.SetLengthOrIntervalPrecision(parameterType.GetLengthOrIntervalPrecision());
                }
                if (cType.IsPrecisionDefault())
                {
                    cType.SetPrecision(parameterType.GetPrecision());
                    cType.SetScale(parameterType.GetScale());
                }
            }
        }
        else
        {
            // For the remaining C types the size comes from the type itself, and the application's
            // length is ignored.
            sourceLength = cType.IsFixedLength() ? static_cast<SQLLEN>(cType.GetFixedOctetLength())
                                                 : static_cast<SQLLEN>(cType.GetOctetLength());
        }
        if (SQL_NTS == sourceLength)
        {
            // The resolved type is used because SQL_C_DEFAULT itself says nothing about how the
            // data ends.
            sourceLength = MeasureTerminated(resolvedType, data);
        }
        value->SetDataLength(static_cast<SQLULEN>(sourceLength));
    }
    // Null values come through here as well: the holder is sized and the converter runs for them
    // too.
    unsigned int holderLength = static_cast<unsigned int>(parameterType.GetLengthOrIntervalPrecision());
    if (parameterType.IsWideCharacterType())
    {
        // The metadata length of wide types counts code units while the holder counts bytes, so 10
        // units of 2 bytes need 20.
        holderLength *= Support::EncodingInfo::GetNumBytesInCodeUnit(parameterType.GetEncoding());
    }
    holder.SetLength(holderLength);
    std::unique_ptr<Support::ConversionResult> result(converter->Convert(*value, holder));
    // The result is owned here and released on return; a null result means there is nothing to
    // report.
    if (nullptr != result)
    {
        Support::ConversionUtilities::CheckConversionResultUnsafe(
            diag,
            result.get(),
            static_cast<short>(parameter),
            static_cast<std::int32_t>(set));
    }
}
