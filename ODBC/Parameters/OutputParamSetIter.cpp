/*
 * Walks the parameter sets and copies output values back to the application. Each call to Next
 * first delivers the outputs of the set it stands on and only then moves on, so a set must have
 * run before the next call. Values go from each source's holder through a cached converter into
 * the buffers of the matching APD record. A failed delivery is noted in the status set and passed
 * on to the caller.
 */
#include "ODBC/Parameters/OutputParamSetIter.h"

#include "DSI/IParameterSetStatusSet.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/DataConversion/OutputDataFixedWidthConverter.h"
#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "ODBC/Descriptor/ImplParamDescriptor.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Parameters/ExecuteParamSource.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <sqlext.h>

using namespace Orvex::ODBC;

OutputParamSetIter::OutputParamSetIter(
    DiagManager* diag,
    Support::ILogger* log,
    AppDescriptor* apd,
    ImplParamDescriptor* ipd,
    DSI::IParameterSetStatusSet* statusSet,
    std::uint16_t numParams) :
    m_apd(apd),
    m_parameterSet(ipd, numParams),
    m_diagManager(diag),
    m_logger(log),
    m_arraySize(static_cast<std::uint32_t>(apd->GetHeader().GetArraySize())),
    m_setCount(ParameterSet::CountProcessedSets(*apd)),
    m_statusSet(statusSet),
    m_outputConverters(numParams),
    m_isMultipart(numParams, false)
{
}

OutputParamSetIter::~OutputParamSetIter() = default;

bool OutputParamSetIter::Next()
{
    // The index is 0 on the first call, so nothing is delivered then. After a false return it
    // stands at the array size, and a further call would deliver that set again.
    const std::uint32_t set = m_parameterSet.GetParameterSetIndex();
    if ((1 <= set) && (set <= m_arraySize))
    {
        // All records are positioned before any value is written, as PushOutput reads their
        // addresses as they stand.
        SetOffsetOnAPD(set);
        try
        {
            PushOutput(set);
        }
        catch (Support::ErrorException&)
        {
            // The set is marked as failed before the error goes on. The index does not move, so
            // the iterator still stands on the failed set.
            m_statusSet->SetStatus(set, DSI::DSI_PARAM_ERROR);
            throw;
        }
    }
    return m_parameterSet.MoveToNextProcessedSet(*m_apd);
}

void OutputParamSetIter::SetOffsetOnAPD(std::uint32_t set)
{
    for (const std::unique_ptr<ExecuteParamSource>& source : m_parameterSet.GetSources())
    {
        AppDescriptorRecord* record = m_apd->FindRecord(source->GetParameterNumber());
        // A missing record is passed over here because PushOutput raises the error for it.
        if (nullptr != record)
        {
            m_apd->PositionRecord(*record, set);
        }
    }
}

// Values are written parameter by parameter, so those before a failing one are already in the
// application's buffers when the exception leaves.
void OutputParamSetIter::PushOutput(std::uint32_t set)
{
    for (const std::unique_ptr<ExecuteParamSource>& source : m_parameterSet.GetSources())
    {
        AppDescriptorRecord* record = m_apd->FindRecord(source->GetParameterNumber());
        if (nullptr == record)
        {
            throw ODBCInternalException(Support::orvex_wstring(L"DescRecNotFound"));
        }
        PushOutputValue(*source, *record, set);
    }
}

void OutputParamSetIter::PushOutputValue(ExecuteParamSource& source, AppDescriptorRecord& record, std::uint32_t set)
{
    const std::uint16_t parameter = source.GetParameterNumber();
    // Errors and conversions report the set number as the row.
    const std::int32_t row = static_cast<std::int32_t>(set);
    SQLLEN* indicator = record.GetIndicatorAddress();
    Support::SqlCData& target = record.GetCData();
    // Without a buffer nothing is converted and no converter is made. The indicator alone decides
    // between a quiet return and HY090.
    if (nullptr == target.GetDataBuffer())
    {
        // Only a NULL-bound output may go without a buffer.
        if ((nullptr == indicator) || (SQL_NULL_DATA != *indicator))
        {
            throw Support::ErrorException(
                Support::DIAG_HY090, Support::ODBC_COMPONENT_ID, "InvalidStrOrBuffLen", row, static_cast<std::int32_t>(parameter));
        }
        return;
    }
    SQLLEN* length = record.GetOctetLengthAddress();
    Support::SqlData* value = &source.GetSqlData();
    std::unique_ptr<OutputDataConverter>& converter = m_outputConverters[parameter - 1];
    // Remembered before the slot is filled, since a new and a reused converter are treated
    // differently further down.
    const bool isNew = (nullptr == converter);
    if (isNew)
    {
        // The choice depends on the SQL type and the bound C type and is made once, so both must
        // stay the same for later sets.
        const bool isMultipart = OutputDataMultipartConverter::RequiresMultipartConverter(
            value->GetMetadata()->GetSqlType(), target.GetMetadata().GetCType());
        if (isMultipart)
        {
            converter.reset(OutputDataMultipartConverter::MakeNewOutputParameterMultipartConverter(m_diagManager, parameter, value));
        }
        else
        {
            converter.reset(OutputDataFixedWidthConverter::MakeNewOutputParameterFixedWidthConverter(m_diagManager, parameter, value));
        }
        // This flag decides the static_cast below, so it must always match the kind of converter
        // stored in the slot.
        m_isMultipart[parameter - 1] = isMultipart;
    }
    else
    {
        // A kept converter is pointed at the current value; a new one was given it when it was
        // made.
        converter->ResetSqlData(value);
    }
    if (m_isMultipart[parameter - 1])
    {
        OutputDataMultipartConverter& multipart = static_cast<OutputDataMultipartConverter&>(*converter);
        multipart.SetTarget(&target);
        // Only a reused converter has to be told that another value begins, as a new one has not
        // converted anything yet.
        if (!isNew)
        {
            multipart.StartNewValue();
        }
        multipart.ConvertVarLengthType(length, indicator, row);
        return;
    }
    OutputDataFixedWidthConverter& fixed = static_cast<OutputDataFixedWidthConverter&>(*converter);
    fixed.SetTarget(&target);
    fixed.ConvertFixedWidthType(length, indicator, row);
}
