#pragma once

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "Support/AutoPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace DSI {
class IColumns;
}
namespace SQLEngine {

class ETTemporaryTable;

// A table access that keeps a copy of the needed columns of every row it reads, so that a second
// pass (after Reset, or after Close and Open where reopening is allowed) and bookmark positioning
// are served from the copy and the data source is read once. A node read only once over a source
// with bookmarks of its own drops the copy at Open and behaves as a plain table.
class ETCachedTable : public ETTable
{
public:
    // Copies the columns the result set marks as needed now; none needed means rows are only
    // counted.
    ETCachedTable(Support::SharedPtr<DSIExtResultSet> table, bool nullWhenNotOnRow);
    ~ETCachedTable() override;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_CACHED_TABLE; }

    void Open(DSI::DSICursorType cursorType) override;
    // The source cursor closes only once every row is copied, so that a reopened node goes on
    // where it stopped; the copy stays only for a node that may be reopened.
    void Close() override;
    // Replays the copy from its first row without touching the source.
    void Reset() override;

    // While copying, a column that was not needed at construction is "InvalidArgument".
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    bool IsOffsetSupported() override;

    // While copying, or over a source without bookmarks, the bookmark is the 64-bit row number
    // in the copy.
    unsigned short GetBookmarkSize() override;
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

    // Appends the source's current row to the copy.
    void CacheRow();

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    // Drops what only the copy needs.
    void StopCaching();

    Support::AutoPtr<ETTemporaryTable> m_cache;
    // Reads complete long values from the source for the copy's long-data store while a row is
    // being copied.
    Support::AutoPtr<ETTable> m_secondReader;
    Support::AutoPtr<DSI::IColumns> m_columnsView;
    std::vector<ETDataRequest> m_copyRequests;
    // Source column to copy column, for the needed columns.
    std::map<std::uint16_t, std::uint16_t> m_columnMap;
    // The current row in the copy; all bits set before the first, so that a move wraps it to 0.
    std::uint64_t m_position;
    // Source rows read so far.
    std::uint64_t m_rowCount = 0;
    bool m_noColumns = false;
    bool m_caching = true;
    bool m_complete = false;
    bool m_sourceBookmarks;
};

} // namespace SQLEngine
} // namespace Orvex
