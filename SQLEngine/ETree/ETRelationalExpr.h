#pragma once

#include "DSI/DSIResultEnums.h"
#include "DSI/IBookmarkable.h"
#include "SQLEngine/ETree/ETExpr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class IColumn;
class IColumns;
} // namespace DSI
namespace SQLEngine {

class ETCacheInvalidationListener;
class ETDataRequest;
class ETJoin;
class ETTable;
struct ETMoveRequest;

// A row source: moves over rows and hands out column values of the current row. Relational
// nodes have one owner.
class ETRelationalExpr : public ETExpr, public DSI::IBookmarkable
{
public:
    bool IsRelationalExpr() const override { return true; }

    virtual void Open(DSI::DSICursorType cursorType) = 0;
    virtual bool IsJoinExpr() const { return false; }
    // "InvalidOperation" unless the node is a table or a join.
    virtual ETTable* GetAsTable();
    virtual ETJoin* GetAsJoin();
    // Not owned by the caller; "InvalidOperation" unless the node describes its columns.
    virtual DSI::IColumn* GetColumn(std::uint16_t column);
    virtual DSI::IColumns* GetColumns();
    virtual std::uint16_t GetColumnCount() = 0;
    virtual bool GetDataNeeded(std::uint16_t column);
    // All bits set when the count is not known.
    virtual std::size_t GetRowCount() = 0;
    virtual bool IsOffsetSupported() = 0;
    // As the value-expression form: true when more of the value remains for later pieces.
    virtual bool RetrieveData(std::uint16_t column, ETDataRequest& request) = 0;
    // Set once, never cleared; passed down to the relational children the first time.
    virtual void SetCanReopenAfterClose();
    virtual bool CanReopenAfterClose();
    // Passed down to the relational children whenever the value changes here.
    virtual void SetCanBeReset(bool canBeReset);

    bool CanBeReset() const { return m_canBeReset; }
    bool CachesSubtree() const { return m_cachesSubtree; }

    // The only way to move a node: a successful move marks every registered listener's cache invalid.
    bool Move(const ETMoveRequest& request);
    // Not owned; a listener already registered is not added again. "InvalidArgument" for null.
    void RegisterCacheInvalidationListener(ETCacheInvalidationListener* listener);

protected:
    // True when the node stands on a row after the move.
    virtual bool DoMove(const ETMoveRequest& request) = 0;

    // For the operators that keep their own copy of their input's rows.
    void SetCachesSubtree() { m_cachesSubtree = true; }

private:
    bool m_canReopenAfterClose = false;
    bool m_canBeReset = false;
    bool m_cachesSubtree = false;
    std::vector<ETCacheInvalidationListener*> m_listeners;
};

} // namespace SQLEngine
} // namespace Orvex
