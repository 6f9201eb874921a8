#pragma once

#include "DSI/IResult.h"

#include <vector>

namespace Orvex::DSI {

// A forward-only result set: the subclass steps to the next row and hands out cells.
class DSISimpleResultSet : public IResult
{
public:
    DSISimpleResultSet();

    virtual ~DSISimpleResultSet();

    // Back to before the first row; then DoCloseCursor.
    virtual void CloseCursor() override;

    virtual void SetDataNeeded(std::uint16_t column, bool needed) override;

    virtual bool GetDataNeeded(std::uint16_t column) override;

    // Throws "CellmarkingNotSupported".
    virtual void MarkCell(std::uint16_t column) override;

    virtual DSIResultType GetResultType() override;

    // Only forward-only: any other type throws "CursorTypeNotSupported".
    virtual void SetCursorType(DSICursorType type) override;

    virtual void SetFetchRowsetSize(std::uintptr_t size) override;

    // Only DIR_NEXT, whose offset is ignored: any other direction throws
    // "ResultSetTraverseDirNotSupported".
    virtual bool Move(DSIDirection direction, std::intptr_t offset) override;

protected:
    // Releases the subclass's row source.
    virtual void DoCloseCursor() = 0;

    // True when there is a next row.
    virtual bool MoveToNextRow() = 0;

    bool m_hasStartedFetch;

    // 0 on the first row, counted up on every later move, row found or not.
    std::uintptr_t m_currentRow;

    std::vector<std::uint8_t> m_dataNeeded;
};

} // namespace Orvex::DSI
