/*
 * Fills an SqlCTypeMetadata from the defaults table. SetupNewSqlCTypeMetadata writes the type's
 * identity when it changed, then finds the row and writes the TDW type and the defaults, either
 * from the row or through the interval helpers. ResetTypeDefaults wraps it: it saves the current
 * length, precision and scale, runs the set-up, and restores those the row says to keep. The state
 * all lives in the caller's description, whose private fields this class writes as a friend.
 */
#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"

#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadataDefaultsTable.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

namespace Orvex {
namespace Support {

namespace Defaults = SqlCTypeMetadataDefaultsTable;

namespace {

const Defaults::SqlCTypeDefaultsRow* FindRow(short cType)
{
    for (const Defaults::SqlCTypeDefaultsRow& row : Defaults::C_TYPE_DEFAULTS)
    {
        if (row.cType == cType)
        {
            return &row;
        }
    }
    return nullptr;
}

constexpr SQLULEN INTERVAL_FIXED_OCTET_LENGTH = 28;
constexpr SQLULEN INTERVAL_LEADING_PRECISION = 2;
constexpr short INTERVAL_SECONDS_PRECISION = 6;

} // namespace

void SqlCTypeMetadataInitializer::SetupNewSqlCTypeMetadata(
    short cType, SqlCTypeMetadata& metadata, bool typeChanged)
{
    // Passing false is right only when the description already holds cType: the defaults below are
    // written either way, but the C type and requires-precision stay as they were.
    if (typeChanged)
    {
        metadata.m_cType = cType;
        metadata.ClearCategoryFlags();
        metadata.m_requiresPrecision =
            SingletonWrapperT<SqlCDataTypeUtilities>::s_instance->RequiresPrecision(cType);
        // Only narrow character data uses the application's encoding; SQL_C_WCHAR and the rest get
        // the driver manager's.
        metadata.SetEncoding(SQL_C_CHAR == cType ? orvex_wstring::s_appCharEncoding
                                                 : orvex_wstring::s_driverManagerEncoding);
    }
    const Defaults::SqlCTypeDefaultsRow* row = FindRow(cType);
    if (nullptr == row)
    {
        ORVEX_THROW_INVALID_ARG_PARAM("in_sqlCType", "TypedDataWrapper/SqlCTypeMetadataInitializer");
    }
    metadata.SetTDWType(row->tdwType);
    switch (row->setup)
    {
        case Defaults::C_SETUP_INTERVAL:
            SetupIntervalMetadata(metadata);
            break;
        case Defaults::C_SETUP_INTERVAL_SECONDS:
            SetupIntervalSecondsMetadata(metadata);
            break;
        case Defaults::C_SETUP_PLAIN:
            metadata.m_isFixedLength = row->fixedLength;
            metadata.m_fixedOctetLength = row->fixedOctetLength;
            metadata.SetPrecision(row->precision);
            metadata.SetLengthOrIntervalPrecision(row->length);
            metadata.SetScale(row->scale);
            metadata.SetNumPrecRadix(row->radix);
            SetTypeCategoryFlags(metadata, row->flags);
            break;
    }
}

void SqlCTypeMetadataInitializer::ResetTypeDefaults(short cType, SqlCTypeMetadata& metadata)
{
    // Read before the set-up call, which overwrites them. For SQL_C_SLONG with precision 5, the
    // set-up writes 0 and the put-back step returns 5.
    const SQLULEN length = metadata.GetLengthOrIntervalPrecision();
    const short precision = metadata.GetPrecision();
    const short scale = metadata.GetScale();

    SetupNewSqlCTypeMetadata(cType, metadata, cType != metadata.GetCType());

    // The row exists here, because an unknown C type has already thrown in the set-up call.
    switch (FindRow(cType)->putBack)
    {
        case Defaults::C_PUT_BACK_LENGTH_PRECISION_SCALE:
            metadata.SetLengthOrIntervalPrecision(length);
            metadata.SetPrecision(precision);
            metadata.SetScale(scale);
            break;
        case Defaults::C_PUT_BACK_SCALE:
            metadata.SetScale(scale);
            break;
        case Defaults::C_PUT_BACK_LENGTH:
            metadata.SetLengthOrIntervalPrecision(length);
            break;
        case Defaults::C_PUT_BACK_NOTHING:
            break;
    }
}

void SqlCTypeMetadataInitializer::SetupIntervalMetadata(SqlCTypeMetadata& metadata)
{
    metadata.m_isFixedLength = true;
    metadata.m_fixedOctetLength = INTERVAL_FIXED_OCTET_LENGTH;
    metadata.SetLengthOrIntervalPrecision(INTERVAL_LEADING_PRECISION);
    metadata.SetPrecision(0);
    metadata.SetScale(0);
    metadata.SetNumPrecRadix(0);
    // Interval rows do not go through SetTypeCategoryFlags, so their category is marked here.
    metadata.SetIsIntervalType(true);
}

void SqlCTypeMetadataInitializer::SetupIntervalSecondsMetadata(SqlCTypeMetadata& metadata)
{
    // Must run first: it sets precision and scale to 0, and would wipe the 6 if called afterwards.
    SetupIntervalMetadata(metadata);
    metadata.SetPrecision(INTERVAL_SECONDS_PRECISION);
    metadata.SetScale(INTERVAL_SECONDS_PRECISION);
    metadata.SetEncoding(orvex_wstring::s_driverManagerEncoding);
}

} // namespace Support
} // namespace Orvex
