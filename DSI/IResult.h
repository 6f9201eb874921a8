#pragma once

#include "DSI/DSIResultEnums.h"

#include <sql.h>

#include <cstdint>

namespace Orvex::Support {
class SqlData;
}

namespace Orvex::DSI {

class IColumns;

// Offsets, sizes and row counts are native width, the width of SQLLEN and
// SQLULEN that carry them to the application.
static_assert(sizeof(std::intptr_t) == sizeof(SQLLEN), "native offsets must match SQLLEN");
static_assert(sizeof(std::uintptr_t) == sizeof(SQLULEN), "native counts must match SQLULEN");

// One result of an execution: a result set read through a cursor, or a row count.
class IResult
{
public:
    virtual ~IResult() {}

    virtual void CloseCursor() = 0;

    // Whether the consumer will read the column, so that a result may skip it.
    virtual void SetDataNeeded(std::uint16_t column, bool needed) = 0;

    virtual bool GetDataNeeded(std::uint16_t column) = 0;

    // Writes the cell of the current row into out from byte offset of the
    // value, at most maxSize bytes (-1: no limit). True while bytes remain.
    // A NULL cell sets the holder's null flag and answers false.
    virtual bool RetrieveData(std::uint16_t column, Support::SqlData* out, std::intptr_t offset, std::intptr_t maxSize) = 0;

    virtual void MarkCell(std::uint16_t column) = 0;

    virtual DSIResultType GetResultType() = 0;

    virtual bool HasRowCount() = 0;

    virtual std::uintptr_t GetRowCount() = 0;

    // Owned by the result; null for a row-count result.
    virtual IColumns* GetSelectColumns() = 0;

    virtual void SetCursorType(DSICursorType type) = 0;

    // A hint: the number of rows the consumer fetches at a time.
    virtual void SetFetchRowsetSize(std::uintptr_t size) = 0;

    // True when the cursor stands on a row afterwards.
    virtual bool Move(DSIDirection direction, std::intptr_t offset) = 0;
};

} // namespace Orvex::DSI
