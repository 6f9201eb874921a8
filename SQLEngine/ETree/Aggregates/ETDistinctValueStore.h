#pragma once

#include "SQLEngine/SESortSpec.h"
#include "Support/AutoPtr.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class DSIResultSetColumns;
}
namespace Support {
class SqlData;
class SqlTypeMetadata;
} // namespace Support
namespace SQLEngine {

class DSIExtDataEngineContext;
class ETDataRequest;
class ETSortedTemporaryTable;

// The values one DISTINCT aggregate collected for a group: a one-column sorted temporary table.
// Values are appended unsorted; the first MoveNext sorts them once and then each MoveNext
// visits the next distinct value in ascending order.
class ETDistinctValueStore
{
public:
    // The stored column keeps the argument's whole type (signedness, precision, scale, interval
    // precision), so that values are stored and ordered as the argument has them.
    ETDistinctValueStore(Support::SqlTypeMetadata* metadata, unsigned int columnSize, unsigned char characterWidth,
        unsigned int blockSize, unsigned int swapBlocks, std::atomic<bool>& isCanceled,
        DSIExtDataEngineContext* context);
    ~ETDistinctValueStore();

    ETDistinctValueStore(const ETDistinctValueStore&) = delete;
    ETDistinctValueStore& operator=(const ETDistinctValueStore&) = delete;

    // A new current row to write into; the store is unsorted again.
    void AppendCell();
    // Into the row AppendCell made; true when the value was cut. "InvalidOperation" elsewhere.
    bool WriteData(Support::SqlData* value, unsigned int offset);
    // "OperationCanceled" when the flag is set; sorts on the first call after appending.
    bool MoveNext();
    // The current distinct value; true when more of it remains. "InvalidOperation" unless reading.
    bool RetrieveValue(ETDataRequest& request);
    // Empties the store.
    void Reset();

private:
    enum State : std::int32_t
    {
        STATE_READING = 0,
        STATE_WRITING = 1,
        STATE_IDLE = -1
    };

    void PrepareColumn(Support::SqlTypeMetadata* metadata, unsigned int columnSize);

    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
    Support::AutoPtr<ETSortedTemporaryTable> m_table;
    State m_state;
    std::vector<SESortSpec> m_sortSpec;
    bool m_isSorted;
    std::atomic<bool>& m_isCanceled;
};

} // namespace SQLEngine
} // namespace Orvex
