#pragma once

#include "SQLEngine/ETree/ETNode.h"

#include <cstdint>

namespace Orvex {
namespace DSI {
class IColumn;
}
namespace SQLEngine {

// An execution-tree relational operator, as far as the algebraic tree reads it: algebraic nodes
// keep it by plain pointer and read only its columns.
class ETRelationalExpr : public ETNode
{
public:
    // Not owned by the caller.
    virtual DSI::IColumn* GetColumn(std::uint16_t column) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
