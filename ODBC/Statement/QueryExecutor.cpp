/*
 * Runs a statement's query through the data source's executor, after first feeding it the
 * parameter values that the application sends at execution. FindNextNeedDataParam steps to a
 * waiting value, GetNeedDataPtr gives the application its token, PutData pushes the data, and the
 * next step flushes what is left; when no value remains, Execute runs the query. Text goes through
 * a stream converter in chunks, while other values are converted directly. m_pushed records which
 * values the data source already has, so that they are not read from the application's buffers,
 * and Reset starts a new round.
 */
#include "ODBC/Statement/QueryExecutor.h"

#include "DSI/BadDefaultParamException.h"
#include "DSI/DSIDriverSingleton.h"
#include "DSI/IQueryExecutor.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "ODBC/Attributes/EnvironmentAttributes.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Descriptor/DescriptorHelper.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Diagnostics/StateUtilities.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Parameters/InputParamSetIter.h"
#include "ODBC/Parameters/OutputParamSetIter.h"
#include "ODBC/Parameters/ParamValueConverter.h"
#include "ODBC/Parameters/ParameterSetStatusSet.h"
#include "ODBC/Parameters/PushParamSource.h"
#include "ODBC/Statement/Statement.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ErrorException.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"
#include "Support/WideStreamConverterFactory.h"
#include "Support/WideStringConverter.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include <cstring>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;

namespace
{
Orvex::Support::SqlDataTypeUtilities& SqlTypes()
{
    return *Orvex::Support::SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance;
}

bool IsVariableLengthSqlType(SQLSMALLINT sqlType)
{
    Orvex::Support::SqlDataTypeUtilities& types = SqlTypes();
    return types.IsBinaryType(sqlType) || types.IsCharacterType(sqlType) ||
           types.IsWideCharacterType(sqlType);
}

bool IsTextSqlType(SQLSMALLINT sqlType)
{
    return SqlTypes().IsCharacterType(sqlType) || SqlTypes().IsWideCharacterType(sqlType);
}

bool IsNullOrDefault(SQLLEN lengthOrIndicator)
{
    return (SQL_NULL_DATA == lengthOrIndicator) || (SQL_DEFAULT_PARAM == lengthOrIndicator);
}

Orvex::Support::IWStreamConverterFactory& StreamFactory()
{
    static Orvex::Support::WideStreamConverterFactory fallback;
    Orvex::Support::IWStreamConverterFactory* factory =
        (nullptr == Orvex::Support::Platform::s_platform)
            ? nullptr
            : Orvex::Support::Platform::s_platform->GetWStreamConverterFactory();
    return (nullptr == factory) ? fallback : *factory;
}

const ImplParamDescriptorRecord& IPDRecord(ImplParamDescriptor* ipd, SQLUSMALLINT parameter)
{
    return *ipd->GetRecordOrDefault(parameter);
}

SQLSMALLINT CTypeOf(AppDescriptor* apd, SQLUSMALLINT parameter)
{
    return apd->GetRecordOrDefault(parameter)->GetCData().GetMetadata().GetCType();
}

[[noreturn]] void ThrowBadDefault(const Orvex::DSI::BadDefaultParamException& error)
{
    // The data source's own key, text, row and column, under 07S01.
    ErrorException converted(error);
    converted.SetStateKey(Orvex::Support::DIAG_07S01);
    throw converted;
}
} // namespace

QueryExecutor::QueryExecutor(DSI::IQueryExecutor* executor, Statement* statement)
    : m_executor(executor), m_statement(statement),
      m_chunkSize(DSI::DSIDriverSingleton::m_maxPushParamDataChunkSize)
{
    // Tested before Reset, which already calls the executor.
    if ((nullptr == executor) || (nullptr == statement))
    {
        throw ODBCInternalException(ErrorException::AsciiKey("InvalidExecResults"));
    }
    Reset();
}

QueryExecutor::~QueryExecutor() = default;

// Forgets the current value, the pushed values and any half-converted text. Execute does not clear
// m_pushed, so entries of an earlier round stay until this is called.
void QueryExecutor::Reset()
{
    m_hasCurrentParameter = false;
    m_pushed.clear();
    m_converter.reset();
    m_executor->ClearCancel();
}

void QueryExecutor::CancelExecute()
{
    // Reset clears the executor's cancel state, so it has to come first; afterwards it would undo
    // the cancel just requested.
    Reset();
    m_executor->CancelExecute();
}

void QueryExecutor::CheckExecuteErrors()
{
    const SQLUSMALLINT count = m_executor->GetNumParams();
    m_statement->GetCurrentAPD()->CheckSequentialRecords(count);
    m_statement->GetIPD()->CheckSequentialRecords(count);
}

// Closes the current value, then searches on from its position for the next one that needs data.
// Returns false when nothing is left to ask for.
bool QueryExecutor::FindNextNeedDataParam()
{
    const SQLUSMALLINT count = m_executor->GetNumParams();
    if (0 == count)
    {
        return false;
    }
    AppDescriptor* apd = m_statement->GetCurrentAPD();
    ImplParamDescriptor* ipd = m_statement->GetIPD();
    const bool isFirst = !m_hasCurrentParameter;
    std::pair<SQLULEN, SQLUSMALLINT> position(m_currentSet, m_currentParameter);
    if (m_hasCurrentParameter)
    {
        // Sends the buffered end of the text before the position moves, since the push uses
        // m_currentSet and m_currentParameter.
        FinishCurrentParameter();
    }
    // The flag is true only for a search without a current value; each later round, also after a
    // continue, goes on from the position.
    for (bool first = isFirst; apd->FindNextNeedDataAtExecParamValue(first, position); first = false)
    {
        // The application may have bound more parameters than the query has: with a count of 2,
        // parameter 3 is skipped.
        if (position.second > count)
        {
            continue;
        }
        if (!ipd->DynamicHasRecord(position.second))
        {
            return false;
        }
        if (SQL_PARAM_OUTPUT == IPDRecord(ipd, position.second).GetParameterType())
        {
            continue;
        }
        SetNeedDataValueInfo(static_cast<unsigned int>(position.first), position.second);
        return true;
    }
    // PutData and GetNeedDataPtr throw from here on, and another search would start at the
    // beginning.
    m_hasCurrentParameter = false;
    return false;
}

void QueryExecutor::FinishCurrentParameter()
{
    if (!m_converter)
    {
        return;
    }
    // A null or default is complete as sent; a flush would push an empty text after it.
    if (m_isNullOrDefaultSent)
    {
        m_converter.reset();
        return;
    }
    FlushWStreamData();
}

void QueryExecutor::SetNeedDataValueInfo(unsigned int parameterSet, unsigned short parameter)
{
    m_hasCurrentParameter = true;
    m_currentSet = parameterSet;
    m_currentParameter = parameter;
    m_isNullOrDefaultSent = false;
    m_isDataPut = false;

    ImplParamDescriptor* ipd = m_statement->GetIPD();
    const Support::SqlTypeMetadata& target = IPDRecord(ipd, parameter).GetMetadata();
    const SQLSMALLINT sqlType = target.GetSqlType();
    const SQLSMALLINT cType = CTypeOf(m_statement->GetCurrentAPD(), parameter);
    const bool isVariableLength = IsVariableLengthSqlType(sqlType);
    const bool isPieceCType = (SQL_C_BINARY == cType) || (SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType) ||
                              (SQL_C_DEFAULT == cType);
    // Pieces need a variable-length type on both sides, so an integer sent to a text column has to
    // arrive in one call.
    m_arePiecesAllowed = isVariableLength && isPieceCType;

    m_converter.reset();
    m_codeUnitSize = 1;
    // Text counts characters: the byte budget allows the longest characters
    // of the parameter's encoding, and the pieces' characters are counted.
    std::int64_t bytesPerCharacter = 1;
    if (((SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType) || (SQL_C_DEFAULT == cType)) &&
        IsTextSqlType(sqlType))
    {
        m_sourceEncoding = (SQL_C_WCHAR == cType) ? Support::orvex_wstring::s_driverManagerEncoding
                                                  : Support::orvex_wstring::s_appCharEncoding;
        m_converter.reset(
            StreamFactory().MakeNewWStreamConverter(m_sourceEncoding, target.GetEncoding(), false));
        m_codeUnitSize = Support::EncodingInfo::GetNumBytesInCodeUnit(target.GetEncoding());
        bytesPerCharacter = Support::EncodingInfo::GetMaxBytesInCodePoint(target.GetEncoding());
    }
    if (isVariableLength)
    {
        m_charactersLeft = static_cast<std::int64_t>(target.GetLengthOrIntervalPrecision());
        // Two limits run side by side. With a length of 10 and up to 4 bytes per character the
        // byte budget is 40, so 11 plain letters fit the bytes but exceed the character count. For
        // binary data both are 10.
        m_bytesLeft = m_charactersLeft * bytesPerCharacter;
        if (m_converter)
        {
            ResetWStreamTarget();
        }
    }
    SQLULEN* rowsProcessed = ipd->GetHeader().GetRowsProcessedPtr();
    // While data is awaited, the application can read here which set is being filled; Execute
    // later starts the count again from 0.
    if (nullptr != rowsProcessed)
    {
        *rowsProcessed = parameterSet;
    }
}

SQLPOINTER QueryExecutor::GetNeedDataPtr()
{
    if (!m_hasCurrentParameter)
    {
        throw ODBCInternalException(ErrorException::AsciiKey("NoDataAtExecParameter"));
    }
    // The pointer bound for data at execution is the application's own token, so it is handed back
    // as it is and not read.
    SQLPOINTER data = nullptr;
    m_statement->GetCurrentAPD()->GetField(nullptr, m_currentParameter, SQL_DESC_DATA_PTR, &data, 0, nullptr,
                                           false);
    return data;
}

// Gives the converter a target no larger than the remaining budget. With chunks of 1000 bytes and
// a budget of 2500, the targets are 1000, 1000 and 500 bytes. The buffer is allocated once and
// reused, which is possible because PushChunk copies each chunk out.
void QueryExecutor::ResetWStreamTarget()
{
    if (m_chunkBuffer.empty())
    {
        m_chunkBuffer.resize(static_cast<std::size_t>(m_chunkSize));
    }
    m_isTargetEmitted = false;
    const std::int64_t capacity = std::min<std::int64_t>(m_chunkSize, std::max<std::int64_t>(m_bytesLeft, 0));
    m_converter->SetTarget(m_chunkBuffer.data(), static_cast<int>(capacity));
}

void QueryExecutor::ThrowTruncation() const
{
    throw ErrorException(Support::DIAG_22001, Support::ODBC_COMPONENT_ID, "StrRightTruncErr",
                         static_cast<std::int32_t>(m_currentSet),
                         static_cast<std::int32_t>(m_currentParameter));
}

void QueryExecutor::AdjustBytesLeft(SQLSMALLINT sqlType, std::uint32_t length)
{
    if (!SqlTypes().IsCharacterOrBinaryType(sqlType))
    {
        return;
    }
    m_bytesLeft -= length;
    if (m_bytesLeft < 0)
    {
        ThrowTruncation();
    }
}

SQLSMALLINT QueryExecutor::GetCurrentSqlType() const
{
    return IPDRecord(m_statement->GetIPD(), m_currentParameter).GetMetadata().GetSqlType();
}

void QueryExecutor::CheckPutDataErrors(SQLPOINTER data, SQLLEN lengthOrIndicator)
{
    const std::int32_t row = static_cast<std::int32_t>(m_currentSet);
    const std::int32_t column = static_cast<std::int32_t>(m_currentParameter);
    // These rules concern a second or later piece only; a first call may send null or a default.
    if (m_isDataPut)
    {
        if (!m_arePiecesAllowed)
        {
            throw ErrorException(Support::DIAG_HY019, Support::ODBC_COMPONENT_ID,
                                 "SendNonCharBinaryConcatData", row, column);
        }
        if (m_isNullOrDefaultSent || IsNullOrDefault(lengthOrIndicator) || (nullptr == data))
        {
            throw ErrorException(Support::DIAG_HY020, Support::ODBC_COMPONENT_ID,
                                 "SendConcatDataForDefaultOrNullParam", row, column);
        }
    }
    // CheckForIllegalConversion tests the same rule in Execute, but pushed data is converted
    // before that, so it is tested here too.
    if (!Support::TypeConversionInfo::s_instance.CanConvertCToSql(
            CTypeOf(m_statement->GetCurrentAPD(), m_currentParameter), GetCurrentSqlType()))
    {
        throw ErrorException(Support::DIAG_07006, Support::ODBC_COMPONENT_ID, "DataConvNotSupported", row,
                             column);
    }
}

void QueryExecutor::PutData(SQLPOINTER data, SQLLEN lengthOrIndicator)
{
    if (!m_hasCurrentParameter)
    {
        throw ODBCInternalException(ErrorException::AsciiKey("NoDataAtExecParameter"));
    }
    // Both locks are held until the data is pushed, so that another holder cannot change the
    // records between the checks and the conversion.
    CriticalSectionLock apdLock(m_statement->GetCurrentAPD()->GetCriticalSection());
    CriticalSectionLock ipdLock(m_statement->GetIPD()->GetCriticalSection());
    CheckPutDataErrors(data, lengthOrIndicator);
    // A null, a default or a null pointer has no text to convert and goes the direct way even for
    // a text parameter.
    if (m_converter && !IsNullOrDefault(lengthOrIndicator) && (nullptr != data))
    {
        PutStreamData(data, lengthOrIndicator);
    }
    else
    {
        PutDirectData(data, lengthOrIndicator);
    }
}

// Converts one piece of text and pushes a chunk each time the converter reports one. Text that
// does not complete a chunk waits for the next piece or for FlushWStreamData.
void QueryExecutor::PutStreamData(SQLPOINTER data, SQLLEN lengthOrIndicator)
{
    const unsigned char* text = static_cast<const unsigned char*>(data);
    SQLLEN bytes = ParamValueConverter::GetLengthOfSourceData(data, &lengthOrIndicator, m_currentSet,
                                                              m_currentParameter);
    if (SQL_NTS == bytes)
    {
        bytes = Support::WideStringConverter::MeasureNulTerminated(text, m_sourceEncoding);
    }
    // Characters are counted in the source encoding before conversion, so text over the column's
    // length is refused before any of this piece is pushed.
    m_charactersLeft -=
        Support::EncodingInfo::CountCodePoints(text, static_cast<int>(bytes), m_sourceEncoding);
    if (m_charactersLeft < 0)
    {
        ThrowTruncation();
    }
    m_converter->SetSource(text, static_cast<int>(bytes));
    if (m_isTargetEmitted)
    {
        // The budget went out with the last chunk: any further text is too long.
        if ((m_bytesLeft <= 0) && (bytes > 0))
        {
            ThrowTruncation();
        }
        ResetWStreamTarget();
    }
    for (;;)
    {
        const int written = m_converter->Convert(false);
        // No chunk is ready. m_isTargetEmitted is false here, so the next piece continues in the
        // same target.
        if (-1 == written)
        {
            break;
        }
        if (written < 0)
        {
            throw ODBCInternalException(ErrorException::AsciiKey("InvalidConvResult"));
        }
        AdjustBytesLeft(GetCurrentSqlType(), static_cast<std::uint32_t>(written));
        PushChunk(static_cast<std::uint32_t>(written));
        m_isTargetEmitted = true;
        if (!m_converter->HasTargetDataLeft())
        {
            break;
        }
        // Converted text is still waiting but the budget is used up: after 1000, 1000 and 500
        // bytes of a 2500 byte budget, further output is truncation.
        if (m_bytesLeft <= 0)
        {
            ThrowTruncation();
        }
        ResetWStreamTarget();
    }
    m_pushed.insert(std::make_pair(m_currentSet, m_currentParameter));
    m_isDataPut = true;
}

// Converts a whole value, or one piece of binary data, and pushes it at once. The C wrapper is
// borrowed from a pool and goes back whether the conversion succeeds or throws.
void QueryExecutor::PutDirectData(SQLPOINTER data, SQLLEN lengthOrIndicator)
{
    AppDescriptor* apd = m_statement->GetCurrentAPD();
    Support::AutoPtr<Support::SqlCData> value(CreateDataWrapperForPushData(apd, m_currentParameter, data));
    std::unique_ptr<PushParamSource> source =
        m_statement->GetIPD()->MakeNewPushParamSource(m_currentParameter);
    try
    {
        // The converter works on the pooled wrapper, so it lives inside this block and is gone
        // before the wrapper is released.
        Support::AutoPtr<Support::ICToSqlConverter> converter =
            Support::SingletonWrapperT<Support::SqlConverterFactory>::s_instance->CreateNewCToSqlConverter(
                *value, source->GetSqlData(), &m_statement->GetDiagManager());
        ParamValueConverter::ConvertInputParamValue(&lengthOrIndicator, &lengthOrIndicator, value.Get(),
                                                    m_currentSet, m_currentParameter, source.get(),
                                                    &m_statement->GetDiagManager(), converter.Get());
    }
    catch (...)
    {
        DescriptorHelper::GetCDataPool()->Release(std::move(value));
        throw;
    }
    DescriptorHelper::GetCDataPool()->Release(std::move(value));
    // Checked before the push, so a value that is too long does not reach the data source.
    AdjustBytesLeft(GetCurrentSqlType(), source->GetSqlData().GetLength());
    try
    {
        m_executor->PushParamData(m_currentSet, source.get());
    }
    catch (const DSI::BadDefaultParamException& error)
    {
        ThrowBadDefault(error);
    }
    m_pushed.insert(std::make_pair(m_currentSet, m_currentParameter));
    if (IsNullOrDefault(lengthOrIndicator))
    {
        // From now on further pieces are refused, and FinishCurrentParameter drops the converter
        // without a flush.
        m_isNullOrDefaultSent = true;
    }
    m_isDataPut = true;
}

// Sends the given number of bytes from m_chunkBuffer in a new source. A length of 0 is a valid,
// empty value.
void QueryExecutor::PushChunk(std::uint32_t length)
{
    std::unique_ptr<PushParamSource> source =
        m_statement->GetIPD()->MakeNewPushParamSource(m_currentParameter);
    Support::SqlData& value = source->GetSqlData();
    value.SetLength(length);
    if (0 != length)
    {
        std::memcpy(value.GetBuffer(), m_chunkBuffer.data(), length);
    }
    try
    {
        m_executor->PushParamData(m_currentSet, source.get());
    }
    catch (const DSI::BadDefaultParamException& error)
    {
        ThrowBadDefault(error);
    }
    // Also a text given no piece at all is sent, empty, and must not be read
    // from the application's buffer.
    m_pushed.insert(std::make_pair(m_currentSet, m_currentParameter));
}

// Ends the text of the current value. If the last target was not sent yet, the converter finishes
// it and it is pushed, even with 0 bytes; otherwise nothing is pending.
void QueryExecutor::FlushWStreamData()
{
    if (!m_isTargetEmitted)
    {
        const int written = m_converter->Convert(true);
        if (written < 0)
        {
            throw ODBCInternalException(ErrorException::AsciiKey("FlushFailed"));
        }
        AdjustBytesLeft(GetCurrentSqlType(), static_cast<std::uint32_t>(written));
        PushChunk(static_cast<std::uint32_t>(written));
        m_isTargetEmitted = true;
        if (m_converter->HasTargetDataLeft())
        {
            throw ODBCInternalException(ErrorException::AsciiKey("FlushFailed"));
        }
    }
    m_converter.reset();
}

SQLRETURN QueryExecutor::Execute()
{
    const SQLUSMALLINT count = m_executor->GetNumParams();
    AppDescriptor* apd = m_statement->GetCurrentAPD();
    ImplParamDescriptor* ipd = m_statement->GetIPD();
    // Throws before the application's status array and counter are touched.
    CheckForIllegalConversion(apd, ipd, count);

    const SQLULEN setCount = apd->GetHeader().GetArraySize();
    SQLUSMALLINT* statuses = ipd->GetHeader().GetArrayStatusPtr();
    SQLULEN* rowsProcessed = ipd->GetHeader().GetRowsProcessedPtr();
    if (nullptr != rowsProcessed)
    {
        *rowsProcessed = 0;
    }
    if (nullptr != statuses)
    {
        // ParameterSetStatusSet keeps errors and warnings, so a SQL_PARAM_ERROR left by an earlier
        // run would block every later success for that set.
        std::fill(statuses, statuses + setCount, static_cast<SQLUSMALLINT>(SQL_PARAM_UNUSED));
    }
    ParameterSetStatusSet statusSet(static_cast<unsigned int>(setCount), ipd);
    DiagManager* diagnostics = &m_statement->GetDiagManager();
    InputParamSetIter input(diagnostics, m_statement->GetLog(), apd, ipd, count, &m_pushed);
    OutputParamSetIter output(diagnostics, m_statement->GetLog(), apd, ipd, &statusSet, count);
    try
    {
        try
        {
            // Tells the executor that no more pushed data follows, which has to come before the
            // run that uses it.
            m_executor->FinalizePushedParamData();
            m_executor->Execute(diagnostics, &input, &output, &statusSet);
        }
        catch (const DSI::BadDefaultParamException& error)
        {
            ThrowBadDefault(error);
        }
    }
    catch (...)
    {
        // After a failure the count comes from the statuses written so far, so it needs both
        // pointers.
        if ((nullptr != rowsProcessed) && (nullptr != statuses))
        {
            *rowsProcessed = CalculateNumParamSetsProcessed(statuses, setCount);
        }
        throw;
    }
    if (nullptr != rowsProcessed)
    {
        *rowsProcessed = setCount;
    }
    return GetReturnCode();
}

// Derives the return code from the current result: none gives SQL_NO_DATA, a result set gives
// SQL_SUCCESS even without rows, and a row count of 3 gives SQL_SUCCESS too. Only a row count of 0
// depends on the ODBC version.
SQLRETURN QueryExecutor::GetReturnCode()
{
    DSI::IResults* results = m_executor->GetResults();
    DSI::IResult* result = (nullptr == results) ? nullptr : results->GetCurrentResult();
    if (nullptr == result)
    {
        return SQL_NO_DATA;
    }
    if ((DSI::RESULT_ROW_COUNT != result->GetResultType()) || (0 != result->GetRowCount()))
    {
        return SQL_SUCCESS;
    }
    const Support::AttributeData* version =
        m_statement->GetParentConnection()->GetParentEnvironment()->GetAttributes()->GetAttribute(
            SQL_ATTR_ODBC_VERSION);
    // An update that touched no rows is SQL_SUCCESS for an ODBC 2 application and SQL_NO_DATA for
    // the others, also when no version is set.
    return ((nullptr != version) && (SQL_OV_ODBC2 == version->GetInt32Value())) ? SQL_SUCCESS : SQL_NO_DATA;
}

// Checks each parameter in the directions it is used, so an input/output parameter needs both
// conversions. The error names row 0, because it holds for all sets.
void Orvex::ODBC::CheckForIllegalConversion(AppDescriptor* apd, ImplParamDescriptor* ipd,
                                            SQLUSMALLINT numParams)
{
    const Support::TypeConversionInfo& conversions = Support::TypeConversionInfo::s_instance;
    for (SQLUSMALLINT parameter = 1; parameter <= numParams; ++parameter)
    {
        if (!apd->DynamicHasRecord(parameter) || !ipd->DynamicHasRecord(parameter))
        {
            throw ODBCInternalException(ErrorException::AsciiKey("DescRecNotFound"));
        }
        const ImplParamDescriptorRecord& record = IPDRecord(ipd, parameter);
        const SQLSMALLINT direction = record.GetParameterType();
        const SQLSMALLINT sqlType = record.GetMetadata().GetSqlType();
        const SQLSMALLINT cType = CTypeOf(apd, parameter);
        const bool isInput = (SQL_PARAM_INPUT == direction) || (SQL_PARAM_INPUT_OUTPUT == direction);
        const bool isOutput = (SQL_PARAM_INPUT_OUTPUT == direction) || (SQL_PARAM_OUTPUT == direction);
        if ((isInput && !conversions.CanConvertCToSql(cType, sqlType)) ||
            (isOutput && !conversions.CanConvertSqlToC(sqlType, cType)))
        {
            throw ErrorException(Support::DIAG_07006, Support::ODBC_COMPONENT_ID, "DataConvNotSupported", 0,
                                 parameter);
        }
    }
}

// Builds a wrapper with the bound type, length, precision and scale, but over the pointer given to
// PutData; the bound pointer is only the application's token. The caller takes the raw pointer and
// has to return it to the pool.
Orvex::Support::SqlCData* Orvex::ODBC::CreateDataWrapperForPushData(AppDescriptor* apd,
                                                                    SQLUSMALLINT parameter, SQLPOINTER data)
{
    const Support::SqlCTypeMetadata& bound = apd->GetRecordOrDefault(parameter)->GetCData().GetMetadata();
    Support::AutoPtr<Support::SqlCData> value = DescriptorHelper::GetCDataPool()->Get(bound.GetCType());
    Support::SqlCTypeMetadata& metadata = value->GetMetadata();
    metadata.SetLengthOrIntervalPrecision(bound.GetLengthOrIntervalPrecision());
    metadata.SetPrecision(bound.GetPrecision());
    metadata.SetScale(bound.GetScale());
    value->SetDataBuffer(data);
    return value.Detach();
}
