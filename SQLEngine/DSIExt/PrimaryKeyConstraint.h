#pragma once

#include "SQLEngine/DSIExt/TableConstraint.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// The columns of a table's primary key: 0-based numbers into the specification's columns, in the order declared.
class PrimaryKeyConstraint : public TableConstraint
{
public:
    explicit PrimaryKeyConstraint(const std::vector<std::uint16_t>& columns)
        : TableConstraint(CONSTRAINT_PRIMARY_KEY), m_columns(columns)
    {
    }

    TableConstraint* Clone() const override { return new PrimaryKeyConstraint(*this); }
    const PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() const override { return this; }

    const std::vector<std::uint16_t>& GetPrimaryKeyColumns() const { return m_columns; }

private:
    PrimaryKeyConstraint(const PrimaryKeyConstraint&) = default;

    std::vector<std::uint16_t> m_columns;
};

} // namespace SQLEngine
} // namespace Orvex
