#pragma once

#include <vector>

namespace Orvex::Support {
class SqlData;
}

namespace Orvex::DSI {

class IColumn;
class IColumns;
class LongDataCacheTable;

// The description of a temporary table: its columns and, for long data, how a value
// that does not fit into the row is reached again. The SQL engine's subclass fills the
// bookmark fields, the extra column, the long-data flags and the cache.
class TemporaryTableInfo
{
public:
    // The columns are not owned.
    explicit TemporaryTableInfo(IColumns* columns);

    // Destroys the cache table, the extra column and the bookmark holder.
    virtual ~TemporaryTableInfo();

    TemporaryTableInfo(const TemporaryTableInfo&) = delete;
    TemporaryTableInfo& operator=(const TemporaryTableInfo&) = delete;

    // Bytes of a row bookmark.
    unsigned short m_bookmarkSize;

    // The slot of the row that holds its bookmark; -1 without one.
    short m_bookmarkColumn;

    // Owned; reads and writes a row's bookmark.
    Support::SqlData* m_bookmarkHolder;

    // Owned; laid out as the row's last slot, holding its bookmark.
    IColumn* m_extraColumn;

    IColumns* m_columns;

    // One byte per column: 1 for a long-data column whose value continues outside the row.
    std::vector<unsigned char> m_longDataFlags;

    // Owned; one row for every row of the table.
    LongDataCacheTable* m_longDataCache;
};

} // namespace Orvex::DSI
