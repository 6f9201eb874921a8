/*
 * Creates the holder object for an SQL value from the TDW type in its metadata. A data source's
 * hook is asked first; if it returns null, a switch picks the holder. Character and binary types
 * get a variable-length holder, owned or attached according to the metadata's buffer ownership,
 * and the other supported types get SqlFixedLengthType around one C++ value type. The metadata
 * pointer is handed on to the holder, so it must outlive the object returned.
 */
#include "Support/TypedDataWrapper/SqlDataFactory.h"

#include "Support/TypedDataWrapper/SqlFixedLengthType.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlVarLengthAttachedType.h"
#include "Support/TypedDataWrapper/SqlVarLengthOwnedType.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex {
namespace Support {

namespace {

// T is the C++ type that stores the value, so the choice made in the switch is what ties an SQL
// type to its storage.
template <typename T>
SqlData* Fixed(SqlTypeMetadata* metadata)
{
    return new SqlFixedLengthType<T>(metadata);
}

SqlData* VarLength(SqlTypeMetadata* metadata)
{
    // Any ownership other than TDW_BUFFER_OWNED gives an attached holder, which works on bytes
    // supplied from outside through AttachBuffer.
    if (TDW_BUFFER_OWNED == metadata->GetBufferOwnership())
    {
        return new SqlVarLengthOwnedType(metadata);
    }
    return new SqlVarLengthAttachedType(metadata);
}

} // namespace

// The built-in holders are made with new and returned as raw pointers, so the caller has to delete
// them. The metadata must not be null, since its type is read here.
SqlData* SqlDataFactory::CreateNewSqlData(SqlTypeMetadata* metadata)
{
    // Asked before the switch, so a data source can replace a built-in holder as well as add a
    // type the switch lacks.
    SqlData* custom = CreateNewCustomSqlData(metadata);
    if (nullptr != custom)
    {
        return custom;
    }
    switch (metadata->GetTDWType())
    {
        case TDW_SQL_CHAR:
        case TDW_SQL_VARCHAR:
        case TDW_SQL_LONGVARCHAR:
        case TDW_SQL_WCHAR:
        case TDW_SQL_WVARCHAR:
        case TDW_SQL_WLONGVARCHAR:
        case TDW_SQL_BINARY:
        case TDW_SQL_VARBINARY:
        case TDW_SQL_LONGVARBINARY:
            return VarLength(metadata);
        // A bit takes a whole byte, the same storage as an unsigned tinyint.
        case TDW_SQL_BIT:
        case TDW_SQL_UTINYINT:
            return Fixed<unsigned char>(metadata);
        case TDW_SQL_STINYINT:
            return Fixed<signed char>(metadata);
        case TDW_SQL_SSMALLINT:
            return Fixed<short>(metadata);
        case TDW_SQL_USMALLINT:
            return Fixed<unsigned short>(metadata);
        case TDW_SQL_SINTEGER:
            return Fixed<int>(metadata);
        case TDW_SQL_UINTEGER:
            return Fixed<unsigned int>(metadata);
        case TDW_SQL_SBIGINT:
            return Fixed<long long>(metadata);
        case TDW_SQL_UBIGINT:
            return Fixed<unsigned long long>(metadata);
        case TDW_SQL_NUMERIC:
        case TDW_SQL_DECIMAL:
            return Fixed<TDWExactNumericType>(metadata);
        case TDW_SQL_REAL:
            return Fixed<float>(metadata);
        // In ODBC, SQL_FLOAT is double precision, so it goes with DOUBLE; only REAL uses the
        // single-precision float.
        case TDW_SQL_FLOAT:
        case TDW_SQL_DOUBLE:
            return Fixed<double>(metadata);
        case TDW_SQL_TYPE_DATE:
            return Fixed<TDWDate>(metadata);
        case TDW_SQL_TYPE_TIME:
            return Fixed<TDWTime>(metadata);
        case TDW_SQL_TYPE_TIMESTAMP:
            return Fixed<TDWTimestamp>(metadata);
        // Intervals of one field share a holder, except SECOND, which has its own below; in ODBC a
        // seconds interval also carries a fraction.
        case TDW_SQL_INTERVAL_DAY:
        case TDW_SQL_INTERVAL_HOUR:
        case TDW_SQL_INTERVAL_MINUTE:
        case TDW_SQL_INTERVAL_MONTH:
        case TDW_SQL_INTERVAL_YEAR:
            return Fixed<TDWSingleFieldInterval>(metadata);
        case TDW_SQL_INTERVAL_DAY_TO_HOUR:
            return Fixed<TDWDayHourInterval>(metadata);
        case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
            return Fixed<TDWDayMinuteInterval>(metadata);
        case TDW_SQL_INTERVAL_DAY_TO_SECOND:
            return Fixed<TDWDaySecondInterval>(metadata);
        case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
            return Fixed<TDWHourMinuteInterval>(metadata);
        case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
            return Fixed<TDWHourSecondInterval>(metadata);
        case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
            return Fixed<TDWMinuteSecondInterval>(metadata);
        case TDW_SQL_INTERVAL_SECOND:
            return Fixed<TDWSecondInterval>(metadata);
        case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
            return Fixed<TDWYearMonthInterval>(metadata);
        case TDW_SQL_GUID:
            return Fixed<TDWGuid>(metadata);
        default:
            // Reached, for instance, by a C-side type such as TDW_SQL_C_SLONG. The call must not
            // return, as there is no holder to give back after it.
            TDWErrorUtilities::ThrowSqlTDWTypeNotSupported(metadata->GetTDWType());
    }
}

SqlData* SqlDataFactory::CreateNewCustomSqlData(SqlTypeMetadata*)
{
    // Null means no custom holder, and sends CreateNewSqlData on to the switch.
    return nullptr;
}

} // namespace Support
} // namespace Orvex
