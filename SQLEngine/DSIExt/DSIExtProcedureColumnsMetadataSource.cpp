/*
 * Produces the rows of a procedure-columns catalog query as a forward-only walk: over the matching
 * procedures, within each over its parameters, and then over the columns of its result sets. Move
 * advances the walk and leaves the position in member fields; GetMetadata then reads single cells
 * of that row, from the parameter list or from the result column depending on m_isParameterRow.
 * The list, result and column pointers are borrowed from the open procedure, so they are usable
 * only while m_procedure holds it. GetMetadata's type-specific cells therefore need a preceding
 * Move that returned true.
 */
#include "SQLEngine/DSIExt/DSIExtProcedureColumnsMetadataSource.h"

#include "DSI/BadColumnException.h"
#include "DSI/DSIException.h"
#include "DSI/DSITypeUtilities.h"
#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/DSIExt/DSIExtMetadataOutput.h"
#include "SQLEngine/DSIExt/DSIExtParameterMetadata.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/DSIExtTypeNameReader.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

const char* const SOURCE_PATH = "DSIExt/DSIExtProcedureColumnsMetadataSource";
// Names for the log line of a procedure that cannot be opened.
const char* const LOG_NAMESPACE = "Orvex::SQLEngine";
const char* const LOG_CLASS = "DSIExtProcedureColumnsMetadataSource";
const char* const LOG_FUNCTION = "GetNextProcedure";

// COLUMN_TYPE of a result-set column, as ODBC numbers it; parameter rows report their own
// parameter type instead.
const std::int16_t SQL_RESULT_COLUMN = 3;

std::int16_t NullableCode(DSI::DSINullable nullable)
{
    // Anything but the two definite answers becomes 2, ODBC's code for unknown nullability.
    // IsNullableText returns an empty string in the same case, so NULLABLE and IS_NULLABLE agree.
    return (DSI::DSI_NULLABLE == nullable) ? 1 : ((DSI::DSI_NO_NULLS == nullable) ? 0 : 2);
}

const char* IsNullableText(DSI::DSINullable nullable)
{
    return (DSI::DSI_NULLABLE == nullable) ? "YES" : ((DSI::DSI_NO_NULLS == nullable) ? "NO" : "");
}

bool OutputText(const char* text, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    return DSI::DSITypeUtilities::OutputWVarCharStringData(Support::orvex_wstring(text), out, offset, maxSize);
}

// CHAR_OCTET_LENGTH of a length in code units: NULL for a type that is neither text nor binary.
bool OutputOctetLength(Support::SqlTypeMetadata& type, std::uint32_t length, Support::SqlData* out)
{
    if (type.IsWideCharacterType())
    {
        // Wide text is converted from code units to bytes: a length of 10 gives 20 where the
        // platform's wide code unit has two bytes and 40 where it has four.
        const std::uint32_t unit =
            Support::EncodingInfo::GetNumBytesInCodeUnit(Support::orvex_wstring::PLATFORM_WCHAR_ENCODING);
        return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(length * unit), out);
    }
    // Here the length is passed on as the byte count without conversion, so 10 stays 10.
    if (type.IsCharacterType() || type.IsBinaryType())
    {
        return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(length), out);
    }
    return DSIExtMetadataOutput::Null(out);
}

} // namespace

DSIExtProcedureColumnsMetadataSource::DSIExtProcedureColumnsMetadataSource(
    const DSI::DSIMetadataRestrictionMap& restrictions, Support::AutoPtr<DSIExtMetadataHelper> helper,
    DSIExtSqlDataEngine* engine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_PROCEDURE_NAME_TAG),
      m_engine(engine)
{
    // This check must precede InitializeTypeNames, which dereferences the engine.
    if (nullptr == m_engine)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    InitializeTypeNames();
}

DSIExtProcedureColumnsMetadataSource::~DSIExtProcedureColumnsMetadataSource() = default;

void DSIExtProcedureColumnsMetadataSource::InitializeTypeNames()
{
    // The names are gathered up front so that OutputTypeName can look them up for each row without
    // reading the type information again. The unsigned argument is ignored: the signed type code
    // alone is the key.
    DSIExtTypeNameReader::Read(
        *m_engine, [this](std::int16_t dataType, std::uint16_t, const Support::orvex_wstring& name) {
            // A later row of the same type replaces the earlier name.
            m_typeNames[dataType] = name;
        });
}

void DSIExtProcedureColumnsMetadataSource::CloseCursor()
{
    // Also before the first Move: a closed cursor does not start the walk.
    m_isStarted = true;
    // With the walk marked as started and no procedure held, a later Move goes straight to
    // GetCurrentColumn, whose loop does not run, and returns false.
    ReleaseProcedure();
}

void DSIExtProcedureColumnsMetadataSource::ReleaseProcedure()
{
    // The borrowed pointers are cleared before the reference is dropped, because dropping it may
    // destroy the procedure that owns what they point to.
    m_parameters = nullptr;
    m_results = nullptr;
    m_result = nullptr;
    m_columns = nullptr;
    m_procedure = Support::SharedPtr<DSIExtProcedure>();
}

bool DSIExtProcedureColumnsMetadataSource::Move(DSI::DSIDirection direction, std::intptr_t)
{
    // The walk keeps no way back to earlier rows, so it can only step forward; the offset is
    // ignored.
    if (DSI::DIR_NEXT != direction)
    {
        throw DSI::DSIException(Support::orvex_wstring(L"ResultSetTraverseDirNotSupported"),
            {Support::orvex_wstring(std::to_string(direction))});
    }
    // The first Move has to open a procedure before there is a column to look for. Later ones
    // continue from the stored position, and GetCurrentColumn changes procedures itself.
    if (!m_isStarted)
    {
        m_isStarted = true;
        if (!GetNextProcedure())
        {
            return false;
        }
    }
    return GetCurrentColumn();
}

bool DSIExtProcedureColumnsMetadataSource::GetNextProcedure()
{
    // All per-procedure state starts over here. Left set, the "taken" flags would make the new
    // procedure continue from the positions of the previous one instead of fetching its own
    // parameters and results.
    ReleaseProcedure();
    m_hasTakenParameters = false;
    m_hasTakenResults = false;
    m_isPastParameters = false;
    m_hasReturnValue = false;
    m_isParameterRow = true;
    // Each successful step leaves the next matching name in m_identifier, which is used to open
    // the procedure and later to fill the catalog, schema and name cells.
    while (GetNextProcedureOrTable())
    {
        try
        {
            m_procedure = m_engine->OpenProcedure(m_identifier.m_catalog, m_identifier.m_schema, m_identifier.m_name);
        }
        catch (const Support::ErrorException& e)
        {
            Support::ILogger* log = m_engine->GetLog();
            if (nullptr != log)
            {
                log->LogError(LOG_NAMESPACE, LOG_CLASS, LOG_FUNCTION, e);
            }
            // The failed call assigned nothing, so m_procedure is still empty. Exceptions of types
            // other than ErrorException are not caught and leave through Move.
            continue;
        }
        // A procedure the engine does not open has no columns to report; the ones after it
        // still do.
        if (m_procedure)
        {
            return true;
        }
    }
    // m_procedure is empty at this point, which is the condition that ends the loop in
    // GetCurrentColumn.
    return false;
}

bool DSIExtProcedureColumnsMetadataSource::GetCurrentColumn()
{
    // Each pass tries the parameters, then the result columns, then the next procedure. A
    // procedure with two parameters and one three-column result set yields five rows; one with
    // neither yields none, and the loop moves on within the same Move.
    while (m_procedure)
    {
        // The flag keeps GetCurrentParameterColumn from being called again once it has returned
        // false. After a null parameter list, a second call would take the size of a null vector.
        if (!m_isPastParameters && GetCurrentParameterColumn())
        {
            return true;
        }
        m_isPastParameters = true;
        if (GetCurrentResultSetColumn())
        {
            return true;
        }
        // The return value is not needed, since the loop condition tests m_procedure, which is
        // empty when no further procedure could be opened.
        GetNextProcedure();
    }
    return false;
}

bool DSIExtProcedureColumnsMetadataSource::GetCurrentParameterColumn()
{
    // The first call for a procedure fetches the list and stops on its first entry; later calls
    // advance by one.
    if (!m_hasTakenParameters)
    {
        m_hasTakenParameters = true;
        m_parameters = m_procedure->GetParameters();
        if ((nullptr == m_parameters) || m_parameters->empty())
        {
            m_isParameterRow = false;
            return false;
        }
        m_parameterPosition = 0;
        m_isParameterRow = true;
        // Only the first entry is examined, because a return value comes first in the list. The
        // answer is kept for the whole procedure, as it decides how the ordinals of all its
        // parameters are counted.
        m_hasReturnValue = (DSI::DSI_PARAM_RETURN_VALUE == m_parameters->front().GetParameterType());
        return true;
    }
    // With two parameters the first call stops on position 0, the second on 1, and the third
    // reaches 2 and ends the parameter rows.
    if (++m_parameterPosition >= m_parameters->size())
    {
        m_isParameterRow = false;
        return false;
    }
    return true;
}

bool DSIExtProcedureColumnsMetadataSource::GetCurrentResultSetColumn()
{
    if (!m_hasTakenResults)
    {
        m_hasTakenResults = true;
        m_results = m_procedure->GetResults();
        if (nullptr == m_results)
        {
            return false;
        }
        // The results may have been walked before, so rewind them to make the first one current.
        m_results->Reset();
        m_result = m_results->GetCurrentResult();
        m_columnPosition = 0;
    }
    else if (nullptr == m_results)
    {
        return false;
    }
    else
    {
        // Step to the next column of the same result; the loop below checks whether that is still
        // in range.
        ++m_columnPosition;
    }
    // A result with a null or empty column list adds no rows and is passed over. The same test
    // ends a result whose columns are used up.
    while (nullptr != m_result)
    {
        m_columns = m_result->GetSelectColumns();
        if ((nullptr != m_columns) && (m_columnPosition < m_columns->GetColumnCount()))
        {
            m_isParameterRow = false;
            return true;
        }
        // Column positions restart with each result. For results of two and three columns,
        // positions 0 and 1 are reported, 2 fails the range test, and the second result then runs
        // from 0 to 2.
        m_columnPosition = 0;
        m_result = m_results->Next() ? m_results->GetCurrentResult() : nullptr;
    }
    m_columns = nullptr;
    return false;
}

std::int16_t DSIExtProcedureColumnsMetadataSource::DataType(std::int16_t sqlType)
{
    // Procedures describe dates and times by one version's codes; the application and the type
    // information (whose names are looked up under this code) use those of its own version.
    return m_engine->ProcessFilterValue(sqlType);
}

bool DSIExtProcedureColumnsMetadataSource::OutputTypeName(
    std::int16_t dataType, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    // Callers pass a code already converted by DataType, since an unconverted date or time code
    // could miss its entry.
    const auto found = m_typeNames.find(dataType);
    if (m_typeNames.end() != found)
    {
        return DSI::DSITypeUtilities::OutputWVarCharStringData(found->second, out, offset, maxSize);
    }
    Support::orvex_wstring name;
    DSI::DSITypeUtilities::GetDefaultTypeName(dataType, name);
    return DSI::DSITypeUtilities::OutputWVarCharStringData(name, out, offset, maxSize);
}

bool DSIExtProcedureColumnsMetadataSource::GetMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    switch (tag)
    {
        case DSI::DSI_TABLE_CAT_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_catalog, out, offset, maxSize);
        case DSI::DSI_TABLE_SCHEM_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_schema, out, offset, maxSize);
        case DSI::DSI_PROCEDURE_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(m_identifier.m_name, out, offset, maxSize);
        // Neither remarks nor default values are looked up, for parameters or for result columns.
        case DSI::DSI_REMARKS_TAG:
        case DSI::DSI_COLUMN_DEF_TAG:
            return DSIExtMetadataOutput::Null(out);
        default:
            return m_isParameterRow ? GetParameterMetadata(tag, out, offset, maxSize)
                                    : GetResultSetColumnMetadata(tag, out, offset, maxSize);
    }
}

bool DSIExtProcedureColumnsMetadataSource::GetParameterMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    DSIExtParameterMetadata& parameter = (*m_parameters)[m_parameterPosition];
    Support::SqlTypeMetadata& type = *parameter.GetMetadata();
    // This concerns the current row alone, whereas m_hasReturnValue concerns the whole procedure
    // and is also true on the rows of its ordinary parameters.
    const bool isReturnValue = (DSI::DSI_PARAM_RETURN_VALUE == parameter.GetParameterType());
    switch (tag)
    {
        case DSI::DSI_COLUMN_NAME_TAG:
            return DSI::DSITypeUtilities::OutputWVarCharStringData(parameter.GetName(), out, offset, maxSize);
        case DSI::DSI_COLUMN_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(
                static_cast<std::int16_t>(parameter.GetParameterType()), out);
        case DSI::DSI_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(DataType(parameter.GetSqlType()), out);
        case DSI::DSI_TYPE_NAME_TAG:
            return OutputTypeName(DataType(parameter.GetSqlType()), out, offset, maxSize);
        case DSI::DSI_COLUMN_SIZE_TAG:
            return DSIExtMetadataOutput::Number<std::int32_t>(parameter.GetPrecision(), out);
        case DSI::DSI_BUFFER_LENGTH_TAG:
            return DSIExtMetadataOutput::Number<std::int32_t>(static_cast<std::int32_t>(parameter.GetLength()), out);
        case DSI::DSI_DECIMAL_DIGITS_TAG:
            // The digits of fractional seconds, as SQLColumns reports them, not the length the
            // type shares with the interval precision.
            if (type.IsTimeType() || type.IsIntervalType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(parameter.GetPrecision(), out);
            }
            // Scale has a meaning for exact numerics; types matched by neither test report NULL.
            if (type.IsExactNumericType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(parameter.GetScale(), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_NUM_PREC_RADIX_TAG:
            if (type.IsExactNumericType() || type.IsApproximateNumericType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(parameter.GetNumPrecRadix(), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_NULLABLE_TAG:
            // A return value is reported as not nullable whatever its metadata says; IS_NULLABLE
            // below follows the same rule.
            return DSIExtMetadataOutput::Number<std::int16_t>(
                isReturnValue ? 0 : NullableCode(parameter.IsNullable()), out);
        case DSI::DSI_SQL_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(type.GetVerboseType(), out);
        case DSI::DSI_SQL_DATETIME_SUB_TAG:
            // An interval code of 0 means that the type has no subcode, which is reported as NULL
            // rather than as 0.
            if (0 != type.GetIntervalCode())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type.GetIntervalCode(), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_CHAR_OCTET_LENGTH_TAG:
            return OutputOctetLength(type, parameter.GetLength(), out);
        case DSI::DSI_ORDINAL_POSITION_TAG:
        {
            // A return value takes position 0, so the parameters count from 1 either way.
            const std::int32_t number = parameter.GetParameterNumber();
            // With a return value the numbers 0, 1, 2 are reported as they are; without one, 0 and
            // 1 become 1 and 2.
            return DSIExtMetadataOutput::Number<std::int32_t>(m_hasReturnValue ? number : number + 1, out);
        }
        case DSI::DSI_IS_NULLABLE_TAG:
            return OutputText(isReturnValue ? "NO" : IsNullableText(parameter.IsNullable()), out, offset, maxSize);
        case DSI::DSI_IS_RESULT_SET_COLUMN_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(0, out);
        case DSI::DSI_USER_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(
                static_cast<std::int16_t>(parameter.GetUserDataType()), out);
        default:
            // The tags shared by both row kinds were handled in GetMetadata, so what arrives here
            // has no value in this result.
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

bool DSIExtProcedureColumnsMetadataSource::GetResultSetColumnMetadata(
    DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize)
{
    // The position was checked against the column count by the Move that found this row, so it is
    // not checked again.
    DSI::IColumn* column = m_columns->GetColumn(m_columnPosition);
    Support::SqlTypeMetadata& type = *column->GetMetadata();
    const std::int32_t columnSize = static_cast<std::int32_t>(column->GetColumnSize());
    switch (tag)
    {
        case DSI::DSI_COLUMN_NAME_TAG:
        {
            Support::orvex_wstring name;
            column->GetName(name);
            return DSI::DSITypeUtilities::OutputWVarCharStringData(name, out, offset, maxSize);
        }
        case DSI::DSI_COLUMN_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(SQL_RESULT_COLUMN, out);
        case DSI::DSI_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(DataType(type.GetSqlType()), out);
        case DSI::DSI_TYPE_NAME_TAG:
            return OutputTypeName(DataType(type.GetSqlType()), out, offset, maxSize);
        case DSI::DSI_COLUMN_SIZE_TAG:
        case DSI::DSI_BUFFER_LENGTH_TAG:
            return DSIExtMetadataOutput::Number<std::int32_t>(columnSize, out);
        case DSI::DSI_DECIMAL_DIGITS_TAG:
            // As for parameters, times and intervals report their precision and exact numerics
            // their scale, here read from the column's type metadata.
            if (type.IsTimeType() || type.IsIntervalType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type.GetPrecision(), out);
            }
            if (type.IsExactNumericType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type.GetScale(), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_NUM_PREC_RADIX_TAG:
            if (type.IsExactNumericType() || type.IsApproximateNumericType())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(
                    static_cast<std::int16_t>(type.GetNumPrecRadix()), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_NULLABLE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(NullableCode(column->IsNullable()), out);
        case DSI::DSI_SQL_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(type.GetVerboseType(), out);
        case DSI::DSI_SQL_DATETIME_SUB_TAG:
            if (0 != type.GetIntervalCode())
            {
                return DSIExtMetadataOutput::Number<std::int16_t>(type.GetIntervalCode(), out);
            }
            return DSIExtMetadataOutput::Null(out);
        case DSI::DSI_CHAR_OCTET_LENGTH_TAG:
            // The column size serves as the length in code units, so a wide column of size 10
            // gives 20 with two-byte units.
            return OutputOctetLength(type, static_cast<std::uint32_t>(columnSize), out);
        case DSI::DSI_ORDINAL_POSITION_TAG:
            // Positions count from 0 within one result, so the first column of each result set is
            // reported as 1.
            return DSIExtMetadataOutput::Number<std::int32_t>(m_columnPosition + 1, out);
        case DSI::DSI_IS_NULLABLE_TAG:
            return OutputText(IsNullableText(column->IsNullable()), out, offset, maxSize);
        case DSI::DSI_IS_RESULT_SET_COLUMN_TAG:
            // Parameter rows report 0 here, so this cell tells the two row kinds apart.
            return DSIExtMetadataOutput::Number<std::int16_t>(1, out);
        case DSI::DSI_USER_DATA_TYPE_TAG:
            return DSIExtMetadataOutput::Number<std::int16_t>(static_cast<std::int16_t>(type.GetUserDataType()), out);
        default:
            throw DSI::BadColumnException(
                Support::orvex_wstring(L"InvalidColumnNum"), {Support::orvex_wstring(std::to_string(tag))});
    }
}

} // namespace SQLEngine
} // namespace Orvex
