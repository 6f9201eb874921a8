/*
 * Produces the type list in two phases that share one description, m_current. Move fills it from
 * the built-in row of the next SQL type and passes it to PrepareType, which drops, accepts or
 * repeats it; once the SQL types run out, InitializeUserDataType fills it for the registered user
 * types. GetMetadata only formats what m_current holds, so it depends on a Move that returned
 * true. Two positions and the m_isRepeat flag carry the walk from one Move to the next.
 */
#include "SQLEngine/DSIExt/DSIExtTypeInfoMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "SQLEngine/DSIExt/DSIExtMetadataOutput.h"
#include "SQLEngine/DSIExt/DSIExtSqlTypeInfoRows.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/InternalErrorHelpers.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtTypeInfoMetadataSource";

// The standard names carry this prefix; the type names do not.
const std::int32_t SQL_NAME_PREFIX_LENGTH = 4;

// The table uses null pointers for absent texts; these become a default-constructed string, so no
// string is built from a null pointer.
Support::orvex_wstring TextOrNull(const char* text)
{
    return (nullptr == text) ? Support::orvex_wstring() : Support::orvex_wstring(text);
}

// Rows are searched in table order and the first match wins, so a code repeated in a later row
// would have no effect. One row can serve several codes.
const DSIExtSqlTypeInfoRow* FindRow(std::int16_t sqlType)
{
    for (const DSIExtSqlTypeInfoRow& row : DSIEXT_SQL_TYPE_INFO_ROWS)
    {
        for (std::int16_t code : row.m_codes)
        {
            // A zero ends the codes of a row that has fewer than the array can hold. As this test
            // comes before the comparison, type 0 never matches and yields nullptr.
            if (0 == code)
            {
                break;
            }
            if (sqlType == code)
            {
                return &row;
            }
        }
    }
    return nullptr;
}

// The length is deduced from the array itself, so a code table can grow without a separate count
// to keep in step.
template <std::size_t N>
void AppendCodes(std::vector<std::int16_t>& codes, const std::int16_t (&more)[N])
{
    codes.insert(codes.end(), more, more + N);
}

Support::SqlDataTypeUtilities& TypeUtilities()
{
    return *Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

} // namespace

DSIExtTypeInfoMetadataSource::DSIExtTypeInfoMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, bool isODBC3)
    : DSI::DSIMetadataSource(restrictions)
{
    // The order of these appends is the order in which Move offers the types. The date and time
    // codes go in the middle, so both ODBC versions give them the same place in the walk.
    AppendCodes(m_sqlTypes, DSIEXT_TYPE_INFO_CODES_BEFORE_DATETIME);
    if (isODBC3)
    {
        AppendCodes(m_sqlTypes, DSIEXT_TYPE_INFO_DATETIME_CODES_ODBC3);
    }
    else
    {
        AppendCodes(m_sqlTypes, DSIEXT_TYPE_INFO_DATETIME_CODES_ODBC2);
    }
    AppendCodes(m_sqlTypes, DSIEXT_TYPE_INFO_CODES_AFTER_DATETIME);
}

DSIExtTypeInfoMetadataSource::~DSIExtTypeInfoMetadataSource() = default;

void DSIExtTypeInfoMetadataSource::CloseCursor()
{
    // A later Move must not start the walk over.
    m_isStarted = true;
    // With both positions at the end, Move skips both phases and returns false. A pending repeat
    // is dropped too, because m_isRepeat is looked at only while SQL types remain.
    m_sqlTypePosition = m_sqlTypes.size();
    m_userDataTypePosition = m_userDataTypes.size();
}

void DSIExtTypeInfoMetadataSource::AddUserDataType(std::uint16_t userDataType)
{
    m_userDataTypes.push_back(userDataType);
}

void DSIExtTypeInfoMetadataSource::InitializeUserDataType(std::uint16_t, SqlTypeInfo&)
{
    // Move gets here only if a derived source registered a user type without overriding this
    // method.
    ORVEX_THROW_INVALID_OPR("InitializeUserDataType", SOURCE_PATH);
}

void DSIExtTypeInfoMetadataSource::ResetType(SqlTypeInfo& typeInfo)
{
    typeInfo = SqlTypeInfo();
}

void DSIExtTypeInfoMetadataSource::InitializeSqlType(std::int16_t sqlType, SqlTypeInfo& typeInfo)
{
    // The lookup precedes the reset, so an unknown code raises the error with the caller's
    // description still untouched.
    const DSIExtSqlTypeInfoRow* row = FindRow(sqlType);
    if (nullptr == row)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    // Clears what the previous type or PrepareType left behind. Fields not assigned below, such as
    // m_nullable, m_minimumScale and m_autoUniqueValue, therefore start from the defaults of
    // SqlTypeInfo.
    ResetType(typeInfo);
    typeInfo.m_sqlType = sqlType;
    const Support::orvex_wstring standardName = TypeUtilities().GetStringForSqlType(sqlType);
    // Drops the first four characters, so a standard name of SQL_INTEGER gives the type name
    // INTEGER.
    typeInfo.m_typeName = standardName.Substr(SQL_NAME_PREFIX_LENGTH);
    typeInfo.m_localTypeName = typeInfo.m_typeName;
    typeInfo.m_columnSize = row->m_columnSize;
    typeInfo.m_literalPrefix = TextOrNull(row->m_literalPrefix);
    typeInfo.m_literalSuffix = TextOrNull(row->m_literalSuffix);
    typeInfo.m_createParams = TextOrNull(row->m_createParams);
    typeInfo.m_caseSensitive = row->m_caseSensitive;
    typeInfo.m_searchable = row->m_searchable;
    typeInfo.m_unsignedAttribute = row->m_unsignedAttribute;
    typeInfo.m_maximumScale = row->m_maximumScale;
    typeInfo.m_intervalPrecision = row->m_intervalPrecision;
}

// One call yields at most one row but may pass over several types. If PrepareType answers 2, 2 and
// 1 for a type, that type fills three rows; if it answers 2 and then 0, it fills one, and the
// second call goes straight on to the next type.
bool DSIExtTypeInfoMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    if (!m_isStarted)
    {
        m_isStarted = true;
        m_sqlTypePosition = 0;
        m_userDataTypePosition = 0;
    }
    if (m_sqlTypePosition < m_sqlTypes.size())
    {
        // On a repeat the defaults are not loaded again, since PrepareType has to see its own last
        // changes to know which variant comes next.
        if (!m_isRepeat)
        {
            InitializeSqlType(m_sqlTypes[m_sqlTypePosition], m_current);
        }
        int prepared = PrepareType(m_current);
        while (0 == prepared)
        {
            // The next type must start from its defaults even when the type just dropped was being
            // repeated.
            m_isRepeat = false;
            // Leaving the loop here keeps prepared at 0, so neither row case below applies and the
            // same call goes on to the user types.
            if (++m_sqlTypePosition >= m_sqlTypes.size())
            {
                break;
            }
            InitializeSqlType(m_sqlTypes[m_sqlTypePosition], m_current);
            prepared = PrepareType(m_current);
        }
        if (1 == prepared)
        {
            // The position moves on only after PrepareType has returned; if it throws, the next
            // Move asks about the same type again.
            ++m_sqlTypePosition;
            m_isRepeat = false;
            return true;
        }
        if (0 != prepared)
        {
            // The position stays on this type, so the next Move comes back to it.
            m_isRepeat = true;
            return true;
        }
    }
    if (m_userDataTypePosition >= m_userDataTypes.size())
    {
        return false;
    }
    // m_current is not reset first, so an override sees the previous row's values until it calls
    // ResetType or assigns each field. The position advances before the call, so a type whose
    // override throws is not tried again.
    InitializeUserDataType(m_userDataTypes[m_userDataTypePosition++], m_current);
    return true;
}

bool DSIExtTypeInfoMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    Support::SqlDataTypeUtilities& types = TypeUtilities();
    const std::int16_t sqlType = m_current.m_sqlType;
    // Decides between a value and NULL for the sign, auto-unique and radix columns, which have no
    // meaning for other types.
    const bool isNumeric = types.IsNumericType(sqlType);
    switch (tag)
    {
        case DSI::DSI_TYPE_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_current.m_typeName, out, offset, maxSize);
        case DSI::DSI_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(sqlType, out);
        case DSI::DSI_COLUMN_SIZE_TAG:
            return DSIExtMetadataOutput::Number<std::int32_t>(m_current.m_columnSize, out);
        case DSI::DSI_LITERAL_PREFIX_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_current.m_literalPrefix, out, offset, maxSize);
        case DSI::DSI_LITERAL_SUFFIX_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_current.m_literalSuffix, out, offset, maxSize);
        case DSI::DSI_CREATE_PARAMS_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_current.m_createParams, out, offset, maxSize);
        case DSI::DSI_NULLABLE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(m_current.m_nullable), out);
        case DSI::DSI_CASE_SENSITIVE_TAG:
            // The flag counts only for character types; the others report 0 even if PrepareType
            // set it.
            return DSIExtMetadataOutput::Number<std::int16_t>(
                (types.IsAnyCharacterType(sqlType) && m_current.m_caseSensitive) ? 1 : 0, out);
        case DSI::DSI_SEARCHABLE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(m_current.m_searchable), out);
        case DSI::DSI_UNSIGNED_ATTRIBUTE_TAG:
            if (isNumeric)
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(m_current.m_unsignedAttribute ? 1 : 0, out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_FIXED_PREC_SCALE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(m_current.m_fixedPrecScale ? 1 : 0, out);
        case DSI::DSI_AUTO_UNIQUE_VALUE_TAG:
            // A numeric type can still report NULL here: -1 in the description marks the attribute
            // as not applicable.
            if (isNumeric && (-1 != m_current.m_autoUniqueValue))
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(m_current.m_autoUniqueValue, out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_LOCAL_TYPE_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_current.m_localTypeName, out, offset, maxSize);
        case DSI::DSI_MINIMUM_SCALE_TAG:
        case DSI::DSI_MAXIMUM_SCALE_TAG:
        {
            // Besides exact numerics and integers, the time and timestamp codes of both ODBC
            // versions (10 and 11, 92 and 93) have a scale, for their fractional seconds. The date
            // codes 9 and 91 are left out and give NULL.
            const bool hasScale = types.IsExactNumericType(sqlType) || types.IsIntegerType(sqlType) ||
                                  (10 == sqlType) || (11 == sqlType) || (92 == sqlType) || (93 == sqlType) ||
                                  (-7 == sqlType);
            if (!hasScale)
            {
                return DSIExtMetadataOutput::Null(out);
            }
            return DSIExtMetadataOutput::Number<std::int16_t>(
                (DSI::DSI_MINIMUM_SCALE_TAG == tag) ? m_current.m_minimumScale : m_current.m_maximumScale, out);
        }
        case DSI::DSI_SQL_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(types.GetVerboseTypeFromConciseType(sqlType), out);
        case DSI::DSI_SQL_DATETIME_SUB_TAG:
        {
            const std::int16_t intervalCode = types.GetIntervalCodeFromConciseType(sqlType);
            // A zero from the lookup means the type has no subcode, which is reported as NULL and
            // not as the number 0.
            if (0 == intervalCode)
            {
                return DSIExtMetadataOutput::Null(out);
            }
            return DSIExtMetadataOutput::Number<std::int16_t>(intervalCode, out);
        }
        case DSI::DSI_NUM_PREC_RADIX_TAG:
            if (isNumeric)
            {
                return DSIExtMetadataOutput::Number<std::int32_t>(10, out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_INTERVAL_PRECISION_TAG:
            if (types.IsIntervalType(sqlType))
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(m_current.m_intervalPrecision, out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_USER_DATA_TYPE_TAG:
            // The column is signed, so an identifier above 32767 goes out negative: 40000 becomes
            // -25536. DSIExtTypeNameReader casts it back to unsigned.
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(m_current.m_userDataType), out);
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

} // namespace SQLEngine
} // namespace Orvex
