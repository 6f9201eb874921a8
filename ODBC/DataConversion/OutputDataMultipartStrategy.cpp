/*
 * Keeps the progress through one value for the concrete strategies: the offset and whether data
 * remains. Source and converter are borrowed from the converter that owns the strategy.
 */
#include "ODBC/DataConversion/OutputDataMultipartStrategy.h"

#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/TypedDataWrapper/SqlCData.h"

using namespace Orvex::ODBC;

OutputDataMultipartStrategy::OutputDataMultipartStrategy(
    OutputDataMultipartConverter* converter, SQLSMALLINT cType, bool needsChildReInit) :
    m_converter(converter),
    m_source(converter->GetSource()),
    m_cType(cType),
    m_needsChildReInit(needsChildReInit),
    m_calcLengthToEnd(converter->IsCalcLengthToEnd())
{
}

void OutputDataMultipartStrategy::Restart()
{
    m_offset = 0;
    m_hasMore = true;
    // Only strategies with state of their own, such as a running total or a stream, ask for this
    // call.
    if (m_needsChildReInit)
    {
        ChildReInitialize();
    }
}

unsigned char* OutputDataMultipartStrategy::GetTargetBuffer() const
{
    unsigned char* buffer = static_cast<unsigned char*>(m_target->GetDataBuffer());
    // A null buffer stays null instead of becoming a small address made of the offset alone.
    return (nullptr == buffer) ? nullptr : buffer + m_target->GetBindOffset();
}

SQLLEN OutputDataMultipartStrategy::GetTargetCapacity() const
{
    return static_cast<SQLLEN>(m_target->GetMetadata().GetOctetLength());
}

void OutputDataMultipartStrategy::SetValueNull(SQLLEN* indicator)
{
    // An offset above 0 means that part of this value was already read as not null.
    if (0 < m_offset)
    {
        throw ODBCInternalException(Support::ErrorException::AsciiKey("InvalidSrcData"));
    }
    m_target->SetNull(true);
    m_hasMore = false;
    m_converter->SetTargetNull(indicator);
}
