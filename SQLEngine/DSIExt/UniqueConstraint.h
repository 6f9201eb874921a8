#pragma once

#include "SQLEngine/DSIExt/TableConstraint.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// Columns whose values together are unique in a table: 0-based numbers into the specification's columns, in the order declared.
class UniqueConstraint : public TableConstraint
{
public:
    explicit UniqueConstraint(const std::vector<std::uint16_t>& columns)
        : TableConstraint(CONSTRAINT_UNIQUE), m_columns(columns)
    {
    }

    TableConstraint* Clone() const override { return new UniqueConstraint(*this); }
    const UniqueConstraint* GetAsUniqueConstraint() const override { return this; }

    const std::vector<std::uint16_t>& GetUniqueColumns() const { return m_columns; }

private:
    UniqueConstraint(const UniqueConstraint&) = default;

    std::vector<std::uint16_t> m_columns;
};

} // namespace SQLEngine
} // namespace Orvex
