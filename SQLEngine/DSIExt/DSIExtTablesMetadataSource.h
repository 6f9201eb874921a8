#pragma once

#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;

// One row per matching table of the helper; every table is of the type "TABLE".
class DSIExtTablesMetadataSource : public DSIExtPartiallyFilteredMetadataSource
{
public:
    // Takes the helper over; a null helper or engine is an internal error.
    DSIExtTablesMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
        Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine);

    ~DSIExtTablesMetadataSource() override;

    void CloseCursor() override;

    // TABLE_CAT, TABLE_SCHEM, TABLE_NAME, TABLE_TYPE and REMARKS (NULL); any other tag raises
    // "InvalidColumnNum".
    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    DSIExtSqlDataEngine* m_engine;
};

} // namespace SQLEngine
} // namespace Orvex
