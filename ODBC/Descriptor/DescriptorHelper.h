#pragma once

#include "ODBC/Descriptor/DescriptorFieldMatrixTable.h"
#include "Support/orvex_wstring.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace Orvex
{
namespace Support
{
class IWarningListener;
class SqlCDataPool;
class SqlCTypeMetadata;
}
namespace ODBC
{
// The descriptor kinds of the field matrix.
enum DescriptorKind
{
    DESC_APPLICATION,
    DESC_IMPL_PARAM,
    DESC_IMPL_ROW
};

// Field kinds, type codes and string copying shared by the descriptors.
class DescriptorHelper
{
public:
    // Throws HY091 "InvalidDescFieldIdent" for an id without a value kind.
    static DescriptorFieldKind GetFieldType(SQLSMALLINT fieldId);

    // DESC_ABSENT for an unknown id.
    static DescriptorFieldAccess GetFieldAccess(SQLSMALLINT fieldId, DescriptorKind kind);

    static bool IsHeaderField(SQLSMALLINT fieldId);

    static bool IsStringField(SQLSMALLINT fieldId);

    static bool IsDatetimeCode(SQLSMALLINT code) { return (1 <= code) && (code <= 3); }

    static bool IsIntervalCode(SQLSMALLINT code) { return (1 <= code) && (code <= 13); }

    static SQLSMALLINT GetDescTypeFromConciseType(SQLSMALLINT conciseType);

    static SQLSMALLINT GetIntervalCodeFromConciseType(SQLSMALLINT conciseType);

    // HY021 "InvalidDatetimeSubcodeIdent" outside 1-3.
    static SQLSMALLINT GetConciseTypeForDatetimeSubcode(SQLSMALLINT code);

    // HY021 "InvalidIntevalSubcodeIdent" outside 1-13.
    static SQLSMALLINT GetConciseTypeForIntervalSubcode(SQLSMALLINT code);

    static bool IsConciseDateTimeType(SQLSMALLINT type);

    static bool IsConciseIntervalType(SQLSMALLINT type);

    // The byte distance between two elements of a column-wise bound array: a
    // fixed-size C type's own size, else the buffer's octet length. Serves
    // the descriptors, the cursor and the parameter sets alike.
    // `resolvedCType` is the C type SQL_C_DEFAULT stands for (found from the
    // other side's SQL type); SQL_C_DEFAULT when the caller cannot tell.
    static SQLLEN GetColumnWiseElementSize(
        const Support::SqlCTypeMetadata& metadata, SQLLEN octetLength, SQLSMALLINT resolvedCType = SQL_C_DEFAULT);

    // Copies a string field out by the ODBC string return rules; a cut posts
    // 01004 on the listener.
    static void ExtractStringData(
        Support::IWarningListener* listener,
        const Support::orvex_wstring& value,
        SQLINTEGER bufferLength,
        SQLPOINTER out,
        SQLINTEGER* outLength,
        bool lengthsInCharacters);

    // Writes a numeric or pointer field value and its byte width.
    template <typename T>
    static void WriteValue(T value, SQLPOINTER out, SQLINTEGER* outLength)
    {
        if (nullptr != out)
        {
            std::memcpy(out, &value, sizeof(T));
        }
        if (nullptr != outLength)
        {
            *outLength = static_cast<SQLINTEGER>(sizeof(T));
        }
    }

    // Reads the value SetField received for a numeric field of the kind.
    template <typename T>
    static T ReadValue(const void* value)
    {
        T out;
        std::memcpy(&out, value, sizeof(T));
        return out;
    }

    // The process's pool of C data, made by its first user.
    static Support::SqlCDataPool* GetCDataPool();

    // Rethrows the current InvalidTypeException as HY021 with its key.
    [[noreturn]] static void ThrowAsIllegalType();

    DescriptorHelper() = delete;
};
}
}
