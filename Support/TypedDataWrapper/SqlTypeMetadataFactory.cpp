/*
 * Creates SQL type descriptions and resets or re-signs existing ones from the constant defaults
 * tables. Each public operation first offers the work to a custom hook and falls back on the
 * standard path when the hook declines. Creation and resetting share one setup routine, which
 * writes all attributes and turns on the category flags near the end; resetting also saves some
 * values beforehand and puts them back afterwards. The setup can re-enter this class through
 * SqlTypeMetadata::SetIsUnsigned, which uses the process-wide factory instance.
 */
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataDefaultsTable.h"
#include "Support/TypedDataWrapper/TDWErrorUtilities.h"

#include <memory>

#include <sqlext.h>

namespace Orvex {
namespace Support {

namespace Defaults = SqlTypeMetadataDefaultsTable;

namespace {

// Returns a pointer into the static table, valid for the life of the program. Null means the code
// may still be an interval, so callers try the other table or treat it as one.
const Defaults::SqlTypeDefaultsRow* FindRow(short sqlType)
{
    for (const Defaults::SqlTypeDefaultsRow& row : Defaults::SQL_TYPE_DEFAULTS)
    {
        if (row.sqlType == sqlType)
        {
            return &row;
        }
    }
    return nullptr;
}

const Defaults::SqlIntervalDefaultsRow* FindIntervalRow(short sqlType)
{
    for (const Defaults::SqlIntervalDefaultsRow& row : Defaults::SQL_INTERVAL_DEFAULTS)
    {
        if (row.sqlType == sqlType)
        {
            return &row;
        }
    }
    return nullptr;
}

// Must name exactly the codes whose rows are SIGN_ARGUMENT; SetStandardTypeSign relies on each of
// them having a row.
bool IsSignSwitchedType(short sqlType)
{
    return SQL_TINYINT == sqlType || SQL_SMALLINT == sqlType || SQL_INTEGER == sqlType ||
           SQL_BIGINT == sqlType;
}

SqlDataTypeUtilities& TypeUtilities()
{
    return *SingletonWrapperT<SqlDataTypeUtilities>::s_instance;
}

} // namespace

// The caller owns the returned object, whether the hook or the standard path made it. An
// unsupported code throws instead of returning null.
SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewSqlTypeMetadata(
    short sqlType, bool isUnsigned, TDWBufferOwnership ownership)
{
    SqlTypeMetadata* custom = CreateNewCustomSqlTypeMetadata(sqlType, isUnsigned, ownership);
    if (nullptr != custom)
    {
        return custom;
    }
    // Held by a smart pointer because the setup throws on an unknown code; the object is then
    // freed.
    std::unique_ptr<SqlTypeMetadata> metadata(new SqlTypeMetadata());
    SetupStandardMetadata(*metadata, sqlType, isUnsigned, ownership);
    return metadata.release();
}

void SqlTypeMetadataFactory::SetTypeDefaults(short sqlType, SqlTypeMetadata& metadata)
{
    // A hook that returns true has done the whole job: no standard default is applied after it.
    if (!SetCustomTypeDefaults(sqlType, metadata))
    {
        SetStandardTypeDefaults(sqlType, metadata);
    }
}

void SqlTypeMetadataFactory::SetTypeSign(SqlTypeMetadata& metadata, bool isUnsigned)
{
    // An unchanged sign ends here, so neither the hook nor the standard path runs and no stored
    // figure is rewritten.
    if (metadata.IsUnsigned() == isUnsigned)
    {
        return;
    }
    if (!SetCustomTypeSign(metadata, isUnsigned))
    {
        SetStandardTypeSign(metadata, isUnsigned);
    }
}

SqlTypeMetadata* SqlTypeMetadataFactory::CreateNewCustomSqlTypeMetadata(
    short, bool, TDWBufferOwnership)
{
    // Null means that no custom type exists for the code, which sends creation down the standard
    // path.
    return nullptr;
}

bool SqlTypeMetadataFactory::SetCustomTypeDefaults(short, SqlTypeMetadata&)
{
    return false;
}

bool SqlTypeMetadataFactory::SetCustomTypeSign(SqlTypeMetadata&, bool)
{
    return false;
}

// Overwrites the description in place, whether new or reused. If the code is unsupported the
// exception comes after the codes, sign and category flags have changed, so the old state is lost.
void SqlTypeMetadataFactory::SetupStandardMetadata(
    SqlTypeMetadata& metadata, short sqlType, bool isUnsigned, TDWBufferOwnership ownership)
{
    metadata.SetSqlType(sqlType);
    metadata.SetUserDataType(0);
    metadata.SetVerboseType(sqlType);
    metadata.ClearCategoryFlags();
    // Written directly to give a known start. SIGN_UNSIGNED rows need nothing more, and the later
    // SetIsUnsigned(false) for SIGN_SIGNED rows sees a real change and does not return early.
    metadata.m_isUnsigned = true;
    metadata.SetIntervalCode(TypeUtilities().GetIntervalCodeFromConciseType(sqlType));

    // The category flags go on last, so that the precision and length setters
    // apply no interval or exact-numeric checks while the defaults are written.
    if (const Defaults::SqlTypeDefaultsRow* row = FindRow(sqlType))
    {
        if (Defaults::SIGN_ARGUMENT == row->sign)
        {
            // Calls the standard path directly, so the sign is stored even when it equals the
            // current one and the custom hook is not asked.
            SetStandardTypeSign(metadata, isUnsigned);
        }
        const bool useUnsigned = Defaults::SIGN_ARGUMENT == row->sign && isUnsigned;
        metadata.SetTypeName(orvex_wstring(row->typeName));
        metadata.SetTDWType(useUnsigned ? row->tdwUnsigned : row->tdwSigned);
        metadata.SetLocalTypeName(orvex_wstring(useUnsigned ? row->localUnsigned : row->localSigned));
        metadata.SetCreateParams(orvex_wstring(row->createParams));
        metadata.SetLiteralPrefix(orvex_wstring(row->literalPrefix));
        metadata.SetLiteralSuffix(orvex_wstring(row->literalSuffix));
        metadata.SetColumnSize(useUnsigned ? row->columnUnsigned : row->columnSigned);
        metadata.SetDisplaySize(useUnsigned ? row->displayUnsigned : row->displaySigned);
        metadata.SetOctetLength(row->octetLength);
        // The TDW type must be the new one by now: SetPrecision limits TIME and TIMESTAMP to 9,
        // and a reused description still marked as TIMESTAMP would reject a default such as 38.
        metadata.SetPrecision(useUnsigned ? row->precisionUnsigned : row->precisionSigned);
        metadata.SetLengthOrIntervalPrecision(row->length);
        metadata.SetNumPrecRadix(row->radix);
        metadata.SetScale(0);
        metadata.SetIsFixedPrecScale(false);
        metadata.SetEncoding(Defaults::STORE_WCHAR_ARGUMENT == row->storage
                                 ? orvex_wstring::s_databaseWCharEncoding
                                 : orvex_wstring::s_databaseCharEncoding);
        metadata.SetBufferOwnership(Defaults::STORE_OWNED == row->storage ? TDW_BUFFER_OWNED
                                                                          : ownership);
        metadata.SetIsWideType(Defaults::STORE_WCHAR_ARGUMENT == row->storage);
        // The verbose type set above is the concise code itself; date and time types report the
        // common SQL_DATETIME instead.
        if (SQL_DATETIME == TypeUtilities().GetVerboseTypeFromConciseType(sqlType))
        {
            metadata.SetVerboseType(SQL_DATETIME);
        }
        if (Defaults::SIGN_SIGNED == row->sign)
        {
            metadata.SetIsUnsigned(false);
        }
        SetTypeCategoryFlags(metadata, row->flags);
    }
    else if (const Defaults::SqlIntervalDefaultsRow* interval = FindIntervalRow(sqlType))
    {
        metadata.SetTypeName(orvex_wstring(interval->typeName));
        metadata.SetTDWType(interval->tdwType);
        metadata.SetLocalTypeName(orvex_wstring(interval->localTypeName));
        metadata.SetCreateParams(orvex_wstring(L"precision"));
        metadata.SetLiteralPrefix(orvex_wstring(L""));
        metadata.SetLiteralSuffix(orvex_wstring(L""));
        metadata.SetColumnSize(interval->columnSize);
        metadata.SetDisplaySize(interval->displaySize);
        metadata.SetOctetLength(Defaults::INTERVAL_OCTET_LENGTH);
        metadata.SetPrecision(interval->precision);
        metadata.SetLengthOrIntervalPrecision(Defaults::INTERVAL_LEADING_PRECISION);
        metadata.SetNumPrecRadix(0);
        metadata.SetScale(0);
        metadata.SetIsFixedPrecScale(false);
        metadata.SetEncoding(orvex_wstring::s_databaseCharEncoding);
        metadata.SetBufferOwnership(TDW_BUFFER_OWNED);
        metadata.SetIsWideType(false);
        metadata.SetIsIntervalType(true);
    }
    else
    {
        // Neither table knows the code.
        TDWErrorUtilities::ThrowSqlTypeNotSupported(TypeUtilities().GetStringForSqlType(sqlType),
                                                    sqlType);
    }
    // Has to follow the category flags, from which it derives the has-precision flag.
    metadata.OnSqlTypeSet();
}

void SqlTypeMetadataFactory::SetStandardTypeDefaults(short sqlType, SqlTypeMetadata& metadata)
{
    // Saved first, because the setup overwrites all three.
    const SQLULEN length = metadata.GetLengthOrIntervalPrecision();
    const short scale = metadata.GetScale();
    const short precision = metadata.GetPrecision();
    // A description without a TDW type has no meaningful sign yet, so TINYINT starts unsigned and
    // the other integers signed: SMALLINT becomes SSMALLINT, TINYINT becomes UTINYINT. Otherwise
    // the present sign is kept.
    const bool isUnsigned =
        TDW_SQL_NOTYPE == metadata.GetTDWType() ? SQL_TINYINT == sqlType : metadata.IsUnsigned();

    SetupStandardMetadata(metadata, sqlType, isUnsigned, metadata.GetBufferOwnership());

    const Defaults::SqlTypeDefaultsRow* row = FindRow(sqlType);
    // A code without a row here must be an interval, since the setup has already thrown for
    // unknown ones.
    const Defaults::PutBack putBack = nullptr != row ? row->putBack : Defaults::PUT_BACK_SCALE;
    switch (putBack)
    {
        case Defaults::PUT_BACK_LENGTH_PRECISION_SCALE:
            metadata.SetLengthOrIntervalPrecision(length);
            // Replaces the default that the setup chose by sign: an INTEGER that held precision 7
            // goes from 10 back to 7.
            metadata.SetPrecision(precision);
            metadata.SetScale(scale);
            break;
        case Defaults::PUT_BACK_SCALE:
            metadata.SetScale(scale);
            break;
        case Defaults::PUT_BACK_LENGTH:
            metadata.SetLengthOrIntervalPrecision(length);
            break;
        case Defaults::PUT_BACK_NOTHING:
            break;
    }
    // Code 0 has a row, so creation accepts it, but asking for its defaults is an error. The throw
    // comes after the description has been reset.
    if (0 == sqlType)
    {
        TDWErrorUtilities::ThrowSqlTypeNotSupported(TypeUtilities().GetStringForSqlType(sqlType),
                                                    sqlType);
    }
}

void SqlTypeMetadataFactory::SetStandardTypeSign(SqlTypeMetadata& metadata, bool isUnsigned)
{
    // Stored for every type; for types outside the four integers this flag is the only change.
    metadata.m_isUnsigned = isUnsigned;
    const short sqlType = metadata.GetSqlType();
    if (!IsSignSwitchedType(sqlType))
    {
        return;
    }
    // The check above guarantees a row, so the pointer is not null.
    const Defaults::SqlTypeDefaultsRow& row = *FindRow(sqlType);
    metadata.SetTDWType(isUnsigned ? row.tdwUnsigned : row.tdwSigned);
    metadata.SetLocalTypeName(orvex_wstring(isUnsigned ? row.localUnsigned : row.localSigned));
    if (SQL_BIGINT == sqlType)
    {
        // BIGINT differs in column size and precision; its display size stays.
        metadata.SetColumnSize(isUnsigned ? row.columnUnsigned : row.columnSigned);
        // Replaces any precision set earlier with 19 or 20. The TDW type was switched first, so
        // the limit for time types cannot apply.
        metadata.SetPrecision(isUnsigned ? row.precisionUnsigned : row.precisionSigned);
    }
    else
    {
        // The smaller integers have equal column size and precision for both signs; only the place
        // for the minus changes, as with INTEGER at 11 signed and 10 unsigned.
        metadata.SetDisplaySize(isUnsigned ? row.displayUnsigned : row.displaySigned);
    }
}

} // namespace Support
} // namespace Orvex
