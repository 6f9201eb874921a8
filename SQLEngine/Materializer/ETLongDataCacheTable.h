#pragma once

#include "DSI/TemporaryTable/LongDataCacheTable.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class ETRelationalExpr;

// The long-data cache of a temporary table whose source relation cannot be positioned again
// (or whose caller wants the values kept): it copies each long value whole out of the source's
// current row.
class ETLongDataCacheTable : public DSI::LongDataCacheTable
{
public:
    // Takes the descriptions and the assistant; the source is not owned and must outlive the table.
    ETLongDataCacheTable(
        Support::AutoPtr<DSI::LongDataCacheInfo> cacheInfo,
        Support::AutoPtr<DSI::TemporaryTableInfo> info,
        ETRelationalExpr* source,
        unsigned char charWidth,
        unsigned int blockSize,
        DSI::ISwapAssistant* assistant);

    // The next piece of the source's current value of `sourceColumn`. The copy asks for every
    // piece at offset 0, so the table counts what it has taken of the value and goes on from there.
    bool RetrieveSourceDataToCache(
        unsigned short sourceColumn, Support::SqlData* value, int offset, int maxLength) override;

private:
    ETRelationalExpr* m_source;

    // Bytes of the value being copied that the source has delivered so far.
    std::uint64_t m_copied = 0;
};

} // namespace SQLEngine
} // namespace Orvex
