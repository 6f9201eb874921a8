/*
 * Delivers column metadata, one row per column of the tables that GetNextProcedureOrTable yields
 * and the engine can open. Move walks forward through the open table's columns and opens the next
 * table when they run out. GetMetadata then answers a tag from the current column, its type and
 * the table identifier. Type names are read once at construction and looked up by type code and
 * user data type. A row can be read only after Move has returned true, since Move sets the columns
 * and the position.
 */
#include "SQLEngine/DSIExt/DSIExtColumnsMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "SQLEngine/DSIExt/DSIExtMetadataOutput.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/DSIExtTypeNameReader.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtColumnsMetadataSource";

} // namespace

DSIExtColumnsMetadataSource::DSIExtColumnsMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
    Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_TABLE_NAME_TAG),
      m_engine(engine)
{
    // The check comes before ReadTypeNames, which dereferences the engine.
    if (nullptr == m_engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    ReadTypeNames();
}

DSIExtColumnsMetadataSource::~DSIExtColumnsMetadataSource() = default;

void DSIExtColumnsMetadataSource::ReadTypeNames()
{
    // The key holds both codes, so types that share a data type but differ in user data type keep
    // separate names.
    DSIExtTypeNameReader::Read(*m_engine,
        [this](std::int16_t dataType, std::uint16_t userDataType, const Support::orvex_wstring& name) {
            // A later row of the same type replaces the earlier name.
            m_typeNames[std::make_pair(dataType, userDataType)] = name;
        });
}

void DSIExtColumnsMetadataSource::CloseCursor()
{
    // The columns are reached through the table, so their pointer is dropped before the table,
    // which may go away with this reference.
    m_columns = nullptr;
    m_table = Support::SharedPtr<DSIExtResultSet>();
    // -1 lies before the first column; the next Move raises it to 0.
    m_position = -1;
}

bool DSIExtColumnsMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    // Tables are opened one after another and none is kept once passed, so only forward moves
    // work.
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    ++m_position;
    // Tables with 2, 0 and 3 columns give five rows: the first serves positions 0 and 1, and
    // position 2 is past its end. The empty table keeps the loop going because 0 >= 0, and the
    // third serves positions 0 to 2.
    while ((nullptr == m_columns) || (m_position >= static_cast<std::int32_t>(m_columns->GetColumnCount())))
    {
        if (!GetNextProcedureOrTable())
        {
            return false;
        }
        // Only a table the engine does not find comes back null; every failure to read one
        // (cancellation, the server, the transport) is the request's failure.
        Support::SharedPtr<DSIExtResultSet> table = m_engine->OpenTable(
            m_identifier.m_catalog, m_identifier.m_schema, m_identifier.m_name, DSIEXT_TABLE_OPEN_READ);
        if (!table)
        {
            // The old columns and position are unchanged here, so the loop condition still holds
            // and the next table is tried.
            continue;
        }
        // Cleared before m_table is replaced, as that assignment may release the table these
        // columns came from. If GetSelectColumns throws, the pointer stays null rather than stale.
        m_columns = nullptr;
        m_table = table;
        m_columns = m_table->GetSelectColumns();
        m_position = 0;
    }
    return true;
}

bool DSIExtColumnsMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    DSI::IColumn* column = m_columns->GetColumn(static_cast<std::uint16_t>(m_position));
    Support::SqlTypeMetadata* type = column->GetMetadata();
    const std::uint32_t columnSize = static_cast<std::uint32_t>(column->GetColumnSize());
    const bool isText = type->IsCharacterType() || type->IsBinaryType();
    // The table describes dates and times by one version's codes; the application and the type
    // information (whose names are looked up under this code) use those of its own version.
    const std::int16_t dataType = m_engine->ProcessFilterValue(type->GetSqlType());
    switch (tag)
    {
        case DSI::DSI_TABLE_CAT_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_catalog, out, offset, maxSize);
        case DSI::DSI_TABLE_SCHEM_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_schema, out, offset, maxSize);
        case DSI::DSI_TABLE_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_name, out, offset, maxSize);
        case DSI::DSI_COLUMN_NAME_TAG:
        {
            Support::orvex_wstring name;
            column->GetName(name);
            return DSI::DSITypeUtilities::OutputWVarCharStringData(name, out, offset, maxSize);
        }
        case DSI::DSI_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(dataType, out);
        case DSI::DSI_TYPE_NAME_TAG:
        {
            // Uses find because indexing would insert an empty name for an unknown pair, which
            // falls back to the default name instead.
            const auto found = m_typeNames.find(std::make_pair(dataType, type->GetUserDataType()));
            Support::orvex_wstring name;
            if (m_typeNames.end() == found)
            {
                DSI::DSITypeUtilities::GetDefaultTypeName(dataType, name);
            }
            else
            {
                name = found->second;
            }
            return DSI::DSITypeUtilities::OutputWVarCharStringData(name, out, offset, maxSize);
        }
        case DSI::DSI_COLUMN_SIZE_TAG:
            return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(columnSize), out);
        case DSI::DSI_BUFFER_LENGTH_TAG:
        {
            // The octet length serves types that are neither text nor binary. Wide text counts the
            // bytes per code unit of the column's encoding, so 10 units of 2 bytes give 20; other
            // text and binary types report the column size itself.
            std::uint32_t length = static_cast<std::uint32_t>(type->GetOctetLength());
            if (type->IsWideCharacterType())
            {
                length = columnSize * Support::EncodingInfo::GetNumBytesInCodeUnit(type->GetEncoding());
            }
            else if (isText)
            {
                length = columnSize;
            }
            return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(length), out);
        }
        case DSI::DSI_DECIMAL_DIGITS_TAG:
            if (type->IsTimeType() || type->IsIntervalType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type->GetPrecision(), out);
            }
            // An exact numeric with precision 10 and scale 2 reports 2 and an integer 0, while a
            // type that matches none of these tests, such as text, reports null.
            if (type->IsExactNumericType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type->GetScale(), out);
            }
            if (type->IsIntegerType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(0, out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_NUM_PREC_RADIX_TAG:
            if (type->IsApproximateNumericType() || type->IsIntegerType() || type->IsExactNumericType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(10, out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_NULLABLE_TAG:
        {
            const DSI::DSINullable nullable = column->IsNullable();
            // The value 2 covers a nullability that is neither of the two named ones.
            // DSI_IS_NULLABLE_TAG makes the same split with an empty text, so change both
            // together.
            const std::int16_t value = (DSI::DSI_NULLABLE == nullable) ? 1 : ((DSI::DSI_NO_NULLS == nullable) ? 0 : 2);
            return DSIExtMetadataOutput::Number<std::int16_t>(value, out);
        }
        case DSI::DSI_REMARKS_TAG:
        case DSI::DSI_COLUMN_DEF_TAG:
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_SQL_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(type->GetVerboseType(), out);
        case DSI::DSI_SQL_DATETIME_SUB_TAG:
            // Interval code 0 stands for a type without a subcode, which is reported as null.
            if (0 != type->GetIntervalCode())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type->GetIntervalCode(), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_CHAR_OCTET_LENGTH_TAG:
            if (type->IsWideCharacterType())
            {
                // The unit here is the platform's wide character, not the column's own encoding as
                // for the buffer length: size 10 gives 40 where a unit has 4 bytes.
                const std::uint32_t unit =
                    Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::PLATFORM_WCHAR_ENCODING);
                return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(columnSize * unit), out);
            }
            if (isText)
            {
                return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(columnSize), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_ORDINAL_POSITION_TAG:
            // The position counts from 0 and the ordinal from 1, so the first column of each table
            // reports 1.
            return DSIExtMetadataOutput::Number<std::int32_t>(m_position + 1, out);
        case DSI::DSI_IS_NULLABLE_TAG:
        {
            const DSI::DSINullable nullable = column->IsNullable();
            const char* text = (DSI::DSI_NULLABLE == nullable) ? "YES" : ((DSI::DSI_NO_NULLS == nullable) ? "NO" : "");
            return DSI::DSITypeUtilities::OutputWVarCharStringData(Support::orvex_wstring(text), out, offset, maxSize);
        }
        case DSI::DSI_USER_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(type->GetUserDataType()), out);
        default:
            // A tag without a case is an error, not a null, and the exception carries its number.
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

} // namespace SQLEngine
} // namespace Orvex
