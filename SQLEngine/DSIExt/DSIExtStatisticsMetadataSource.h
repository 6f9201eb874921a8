#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class DSIExtResultSet;
class DSIExtSqlDataEngine;
class IIndexMetadata;

// The named table's statistics: a table-statistics row when the table knows its row count, then
// one row per column of each index (unique ones only when the request asks so).
class DSIExtStatisticsMetadataSource : public DSI::DSIMetadataSource
{
public:
    // Opens the table the restrictions name; errors of OpenTable propagate. A null engine is an
    // internal error.
    DSIExtStatisticsMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions, DSIExtSqlDataEngine* engine);

    ~DSIExtStatisticsMetadataSource() override;

    void CloseCursor() override;

    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    // An index without columns has no rows.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    void OpenTable(const DSI::DSIMetadataRestrictionMap& restrictions, DSIExtSqlDataEngine* engine);

    bool GetIndexData(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize);

    bool GetCardinalityData(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out);

    Support::SharedPtr<DSIExtResultSet> m_table;
    std::int32_t m_position = -1;
    std::uint32_t m_nextIndex = 0;
    const IIndexMetadata* m_index = nullptr;
    bool m_uniqueOnly = false;
    bool m_statisticsRowDone = false;
};

} // namespace SQLEngine
} // namespace Orvex
