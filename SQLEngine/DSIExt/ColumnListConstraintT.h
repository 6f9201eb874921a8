#pragma once

#include "SQLEngine/DSIExt/TableConstraint.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// A constraint over a list of the table's columns: 0-based numbers into the table definition's
// columns, in the order declared. Derived is the concrete constraint, which a clone copies.
template <typename Derived, ConstraintType Type>
class ColumnListConstraintT : public TableConstraint
{
public:
    TableConstraint* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }

protected:
    explicit ColumnListConstraintT(const std::vector<std::uint16_t>& columns) : TableConstraint(Type), m_columns(columns)
    {
    }
    ColumnListConstraintT(const ColumnListConstraintT&) = default;

    const std::vector<std::uint16_t>& GetColumns() const { return m_columns; }

private:
    std::vector<std::uint16_t> m_columns;
};

} // namespace SQLEngine
} // namespace Orvex
