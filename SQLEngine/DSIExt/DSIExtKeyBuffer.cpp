/*
 * Chooses the key buffer for a SQL type. Character, binary and user-defined types get a buffer
 * that copies the bytes or one that attaches to the caller's, as isOwning asks. Other types are
 * looked up by SQL code and sign in the type rows, and the matching row makes the buffer.
 */
#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"

#include "SQLEngine/DSIExt/DSIExtAttachedKeyBuffer.h"
#include "SQLEngine/DSIExt/DSIExtKeyBufferTypeRows.h"
#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

namespace {

// None of these codes has a type row, so they must be caught before the rows are searched.
bool IsRawBytesType(short sqlType)
{
    switch (sqlType)
    {
        case SQL_CHAR:
        case SQL_VARCHAR:
        case SQL_LONGVARCHAR:
        case SQL_WCHAR:
        case SQL_WVARCHAR:
        case SQL_WLONGVARCHAR:
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return true;
        default:
            return false;
    }
}

} // namespace

Support::AutoPtr<DSIExtKeyBuffer> DSIExtKeyBuffer::CreateBuffer(const Support::SqlTypeMetadata& metadata, bool isOwning)
{
    const short sqlType = metadata.GetSqlType();
    // A user-defined type is opaque bytes whatever its SQL code.
    if ((0 != metadata.GetUserDataType()) || IsRawBytesType(sqlType))
    {
        if (isOwning)
        {
            return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtVarLengthKeyBuffer());
        }
        return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtAttachedKeyBuffer());
    }
    // Matters only for codes with separate rows per sign: code 4 with the unsigned attribute skips
    // the std::int32_t row and takes the std::uint32_t one.
    const DSIExtKeySignedness signedness = metadata.IsUnsigned() ? DSIEXT_KEY_UNSIGNED : DSIEXT_KEY_SIGNED;
    for (const DSIExtKeyBufferTypeRow& row : DSIEXT_KEY_BUFFER_TYPE_ROWS)
    {
        if ((row.m_sqlType == sqlType) && ((DSIEXT_KEY_ANY_SIGN == row.m_signedness) || (signedness == row.m_signedness)))
        {
            return Support::AutoPtr<DSIExtKeyBuffer>(row.m_create());
        }
    }
    // Reached when no row matches. No return follows, so the function relies on this call
    // throwing.
    Support::TDWErrorUtilities::ThrowSqlTypeNotSupported(
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType), sqlType);
}

} // namespace SQLEngine
} // namespace Orvex
