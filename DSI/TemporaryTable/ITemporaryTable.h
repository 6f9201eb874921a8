#pragma once

#include "DSI/IResult.h"

namespace Orvex::DSI {

// A result that is filled row by row and then read with a cursor.
class ITemporaryTable : public IResult
{
public:
    virtual ~ITemporaryTable() {}

    // Appends an all-NULL row; with makeCurrent its cells can be written next.
    virtual void AppendRow(bool makeCurrent) = 0;

    // Writes a cell of the current row from offset; true when the value was truncated.
    virtual bool WriteData(unsigned short column, Support::SqlData* value, unsigned int offset) = 0;
};

} // namespace Orvex::DSI
