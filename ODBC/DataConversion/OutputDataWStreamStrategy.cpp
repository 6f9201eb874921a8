/*
 * Converts character data between encodings through a stream that can hold text back when the
 * buffer is full. Source chunks are fed in until the buffer fills or the value ends, and later
 * pieces first drain what the stream still holds. The offset therefore counts source bytes fed,
 * not bytes delivered. For a truncated value the length is either SQL_NO_TOTAL or found by
 * converting the rest into a scratch buffer.
 */
#include "ODBC/DataConversion/OutputDataWStreamStrategy.h"

#include "DSI/DSIDriverSingleton.h"
#include "ODBC/DataConversion/OutputDataMultipartConverter.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "Support/EncodingInfo.h"
#include "Support/IWStreamConverter.h"
#include "Support/IWStreamConverterFactory.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>

using namespace Orvex::ODBC;

namespace
{
// Size in bytes of the buffer that takes converted text when only its length is wanted.
constexpr int SCRATCH_SIZE = 1024;
}

OutputDataWStreamStrategy::OutputDataWStreamStrategy(OutputDataMultipartConverter* converter, SQLSMALLINT cType) :
    OutputDataMultipartStrategy(converter, cType, true),
    // Without a positive chunk size the source is read whole rather than in
    // empty pieces that would never end.
    m_chunkSize((0 < DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize) ? DSI::DSIDriverSingleton::m_maxRetrieveDataChunkSize : -1),
    m_sourceEncoding(converter->GetSource()->GetMetadata()->GetEncoding()),
    m_targetEncoding(
        (SQL_C_CHAR == cType) ? Support::orvex_wstring::s_appCharEncoding : Support::orvex_wstring::s_driverManagerEncoding),
    m_nulSize(Support::EncodingInfo::GetNumBytesInCodeUnit(m_targetEncoding))
{
    m_stream.reset(Support::Platform::s_platform->GetWStreamConverterFactory()->MakeNewWStreamConverter(
        m_sourceEncoding, m_targetEncoding, true));
}

OutputDataWStreamStrategy::~OutputDataWStreamStrategy() = default;

void OutputDataWStreamStrategy::ChildReInitialize()
{
    // Text left from a value that was not read to its end would otherwise appear at the start of
    // the next one.
    m_stream->ReInitialize();
}

bool OutputDataWStreamStrategy::FeedStream(SQLLEN offset, SQLLEN* indicator)
{
    Support::SqlData* value = m_source->GetData(offset, m_chunkSize);
    if (value->IsNull())
    {
        SetValueNull(indicator);
        return false;
    }
    m_stream->SetSource(static_cast<const unsigned char*>(value->GetBuffer()), static_cast<int>(value->GetLength()));
    return true;
}

// Returns true in every case, so that callers can pass it on as the result of Convert.
bool OutputDataWStreamStrategy::ReportTruncation(SQLLEN* length, SQLLEN written)
{
    if (nullptr != length)
    {
        *length = m_calcLengthToEnd ? CalculateLengthToEnd(written) : SQL_NO_TOTAL;
    }
    return true;
}

bool OutputDataWStreamStrategy::Convert(SQLLEN* length, SQLLEN* indicator)
{
    if (nullptr != indicator)
    {
        *indicator = 0;
    }
    const SQLLEN capacity = GetTargetCapacity();
    if (capacity < m_nulSize)
    {
        // Not even the terminator fits: nothing is written or consumed.
        if ((0 == m_offset) && !m_stream->HasTargetDataLeft())
        {
            Support::SqlData* probe = m_source->GetData(0, 0);
            if (probe->IsNull())
            {
                SetValueNull(indicator);
                return false;
            }
            if (!m_source->HasMore() && (0 == probe->GetLength()))
            {
                m_hasMore = false;
                if (nullptr != length)
                {
                    *length = 0;
                }
                return false;
            }
        }
        return ReportTruncation(length, 0);
    }
    m_target->SetNull(false);
    // The stream counts in int; a larger buffer is used up to that size.
    m_stream->SetTarget(GetTargetBuffer(), static_cast<int>(std::min<SQLLEN>(capacity, std::numeric_limits<int>::max())));
    for (;;)
    {
        // The body runs at most once per chunk: it leaves the loop when the stream wants more
        // source, and otherwise returns with a filled buffer or a finished value.
        while (m_stream->HasTargetDataLeft())
        {
            const int written = m_stream->Convert(false);
            if (-1 == written)
            {
                break;
            }
            // Both must be exhausted: the source may have ended while the stream still holds text
            // that did not fit.
            if (!m_source->HasMore() && !m_stream->HasTargetDataLeft())
            {
                m_hasMore = false;
                if (nullptr != length)
                {
                    *length = written;
                }
                return false;
            }
            return ReportTruncation(length, written);
        }
        if (!m_source->HasMore())
        {
            break;
        }
        if (!FeedStream(m_offset, indicator))
        {
            return false;
        }
        // Advances by the length received, which also works for a short last chunk and for a chunk
        // size of -1. A 10-byte value in chunks of 4 moves the offset to 4, 8 and 10.
        m_offset += static_cast<SQLLEN>(m_source->GetSqlData()->GetLength());
    }
    // The source has ended, so the stream is told to finish; text it still holds afterwards means
    // truncation.
    const int written = m_stream->Convert(true);
    if (m_stream->HasTargetDataLeft())
    {
        // The end of the value did not fit beside the terminator.
        return ReportTruncation(length, written);
    }
    m_hasMore = false;
    if (nullptr != length)
    {
        *length = written;
    }
    return false;
}

// Counts by converting for real, since the source length does not give the target length. If the
// buffer took 10 bytes, one scratch fill 1000 and the final call 300, the result is 1310. The
// counted text is gone from the stream afterwards, so a restart has to come before the next
// delivery.
SQLLEN OutputDataWStreamStrategy::CalculateLengthToEnd(SQLLEN written)
{
    const SQLLEN limit = DSI::DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize;
    unsigned char scratch[SCRATCH_SIZE];
    SQLLEN counted = 0;
    SQLLEN extraRead = 0;
    m_stream->SetTarget(scratch, SCRATCH_SIZE);
    for (;;)
    {
        if (m_stream->HasTargetDataLeft())
        {
            const int converted = m_stream->Convert(false);
            if (0 <= converted)
            {
                counted += converted;
                m_stream->SetTarget(scratch, SCRATCH_SIZE);
            }
            // -1: the stream wants more source; what it wrote stays counted
            // in the scratch target until it is full or finished.
            if (-1 != converted)
            {
                // The stream is drained before another chunk is set as its source.
                continue;
            }
        }
        if (!m_source->HasMore())
        {
            return written + counted + m_stream->Convert(true);
        }
        // Tested before each read, so the last chunk may pass the limit: with a limit of 100 and
        // chunks of 60, two chunks are read, and counting stops at 120 if more remains.
        if (extraRead >= limit)
        {
            // The value goes on beyond what may be read ahead.
            return SQL_NO_TOTAL;
        }
        // The strategy's offset stays where the delivered piece left it; only the local count
        // moves ahead.
        Support::SqlData* value = m_source->GetData(m_offset + extraRead, m_chunkSize);
        if (value->IsNull())
        {
            throw ODBCInternalException(Support::ErrorException::AsciiKey("InvalidSrcData"));
        }
        extraRead += static_cast<SQLLEN>(value->GetLength());
        m_stream->SetSource(static_cast<const unsigned char*>(value->GetBuffer()), static_cast<int>(value->GetLength()));
    }
}
