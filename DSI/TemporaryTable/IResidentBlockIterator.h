#pragma once

namespace Orvex::DSI {

class RowBlock;

// Walks the resident blocks of a row store.
class IResidentBlockIterator
{
public:
    virtual ~IResidentBlockIterator() {}

    virtual bool HasMore() = 0;

    // Throws InvalidOperationException when nothing is left.
    virtual RowBlock* Next() = 0;
};

} // namespace Orvex::DSI
