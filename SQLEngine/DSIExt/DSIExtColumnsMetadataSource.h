#pragma once

#include "SQLEngine/DSIExt/DSIExtPartiallyFilteredMetadataSource.h"
#include "Support/SharedPtr.h"

#include <cstdint>
#include <map>
#include <utility>

namespace Orvex {
namespace DSI {
class IColumns;
}
namespace SQLEngine {

class DSIExtResultSet;
class DSIExtSqlDataEngine;

// One row per column of every matching table, each table opened through the engine as a query
// opens it; the type names come from the engine's own type information.
class DSIExtColumnsMetadataSource : public DSIExtPartiallyFilteredMetadataSource
{
public:
    // Takes the helper over and reads the engine's type information once; a null helper or
    // engine is an internal error.
    DSIExtColumnsMetadataSource(const DSI::DSIMetadataRestrictionMap& restrictions,
        Support::AutoPtr<DSIExtMetadataHelper> helper, DSIExtSqlDataEngine* engine);

    ~DSIExtColumnsMetadataSource() override;

    // Releases the open table.
    void CloseCursor() override;

    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* out, std::intptr_t offset,
        std::intptr_t maxSize) override;

    // Whatever the helper or OpenTable raise goes out; a table OpenTable does not find (null) is
    // left out, as is one without columns.
    bool Move(DSI::DSIDirection direction, std::intptr_t offset) override;

private:
    void ReadTypeNames();

    Support::SharedPtr<DSIExtResultSet> m_table;
    DSI::IColumns* m_columns = nullptr;
    std::int32_t m_position = -1;
    DSIExtSqlDataEngine* m_engine;
    std::map<std::pair<std::int16_t, std::uint16_t>, Support::orvex_wstring> m_typeNames;
};

} // namespace SQLEngine
} // namespace Orvex
