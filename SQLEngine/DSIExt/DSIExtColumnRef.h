#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "Support/SharedPtr.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace DSI {
class IColumn;
}
namespace SQLEngine {

class AEValueExpr;

// One column of one base table's result set; shares the table.
struct DSIExtColumnRef
{
    static constexpr std::uint16_t NO_COLUMN = 65535;

    DSIExtColumnRef() = default;
    DSIExtColumnRef(Support::SharedPtr<DSIExtResultSet> table, std::uint16_t columnNumber)
        : m_table(std::move(table)), m_columnNumber(columnNumber)
    {
    }

    Support::SharedPtr<DSIExtResultSet> m_table;
    // From 0.
    std::uint16_t m_columnNumber = NO_COLUMN;
};

// True when the expression is a plain column of a base table; the reference then names that
// column. Otherwise the reference is left as it was.
bool GetTableColRef(const AEValueExpr* expr, DSIExtColumnRef& ref);

// The referenced column, still the table's. The reference must name a table and a column.
DSI::IColumn* GetColumn(DSIExtColumnRef& ref);

} // namespace SQLEngine
} // namespace Orvex
