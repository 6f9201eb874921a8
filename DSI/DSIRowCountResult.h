#pragma once

#include "DSI/IResult.h"

namespace Orvex::DSI {

// A result that carries only a number of affected rows: every cursor or data
// operation throws "CannotPerformCursorOrDataRetrievalOperationOnRowCountResult".
class DSIRowCountResult : public IResult
{
public:
    virtual ~DSIRowCountResult();

    virtual void CloseCursor() override;

    virtual void SetDataNeeded(std::uint16_t column, bool needed) override;

    virtual bool GetDataNeeded(std::uint16_t column) override;

    virtual bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) override;

    // Throws "CellmarkingNotSupported".
    virtual void MarkCell(std::uint16_t column) override;

    virtual DSIResultType GetResultType() override;

    // Null.
    virtual IColumns* GetSelectColumns() override;

    virtual void SetCursorType(DSICursorType type) override;

    virtual void SetFetchRowsetSize(std::uintptr_t size) override;

    virtual bool Move(DSIDirection direction, std::intptr_t offset) override;
};

} // namespace Orvex::DSI
