/*
 * Copies a long value out of the source relation piece by piece, keeping its own read position
 * between calls. That position is one counter shared by all columns, so a value must be read to
 * its end, or fail, before the next one is started.
 */
#include "SQLEngine/Materializer/ETLongDataCacheTable.h"

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

ETLongDataCacheTable::ETLongDataCacheTable(
    Support::AutoPtr<DSI::LongDataCacheInfo> cacheInfo,
    Support::AutoPtr<DSI::TemporaryTableInfo> info,
    ETRelationalExpr* source,
    unsigned char charWidth,
    unsigned int blockSize,
    DSI::ISwapAssistant* assistant) :
    DSI::LongDataCacheTable(std::move(cacheInfo), std::move(info), charWidth, blockSize, assistant),
    m_source(source)
{
}

bool ETLongDataCacheTable::RetrieveSourceDataToCache(
    unsigned short sourceColumn, Support::SqlData* value, int, int maxLength)
{
    ETDataRequest request(value);
    // With maxLength 4 and full pieces, a 10-byte value is asked for at offsets 0, 4 and 8.
    request.SetOffset(static_cast<std::intptr_t>(m_copied));
    request.SetMaxSize(maxLength);
    bool more = false;
    try
    {
        more = m_source->RetrieveData(sourceColumn, request);
    }
    catch (...)
    {
        // The next value starts from its beginning, whatever became of this one.
        m_copied = 0;
        throw;
    }
    // A NULL has no bytes to count, so the position stays put.
    if (!value->IsNull())
    {
        m_copied += value->GetLength();
    }
    if (!more)
    {
        m_copied = 0;
    }
    return more;
}

} // namespace SQLEngine
} // namespace Orvex
