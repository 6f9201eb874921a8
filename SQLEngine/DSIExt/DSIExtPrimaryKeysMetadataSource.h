#pragma once

#include "DSI/Metadata/DSIMetadataSource.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class DSIExtResultSet;
class DSIExtSqlDataEngine;
class IIndexMetadata;

// The columns of the named table's primary key (the first of its indexes that is one), in the
// key's column order; the names come from the opened table.
class DSIExtPrimaryKeysMetadataSource : public DSI::DSIMetadataSource
{
public:
    // Opens the table the restrictions name (none without a table name); errors of OpenTable
    // propagate. A null engine is an internal error.
    DSIExtPrimaryKeysMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions, DSIExtSqlDataEngine* engine);

    ~DSIExtPrimaryKeysMetadataSource() override;

    void CloseCursor() override;

    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    Support::SharedPtr<DSIExtResultSet> m_table;
    Support::orvex_wstring m_columnName;
    std::int32_t m_position = -1;
    const IIndexMetadata* m_primaryKey = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
