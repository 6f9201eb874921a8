#pragma once

#include "SQLEngine/ETree/ETStatement.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

// A statement that changes data or schema and reports how many rows it affected. The row-count
// factory calls Execute once and then GetRowCount once per parameter set.
class ETRowCountStatement : public ETStatement
{
public:
    // Every failure is an exception.
    virtual void Execute() = 0;
    // The rows the last Execute affected; all bits set when no count is available.
    virtual std::size_t GetRowCount() = 0;

    ETRowCountStatement* GetAsRowCountStatement() override { return this; }
};

} // namespace SQLEngine
} // namespace Orvex
