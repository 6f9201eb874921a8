#pragma once

#include "SQLEngine/DSIExt/ColumnListConstraintT.h"

namespace Orvex {
namespace SQLEngine {

// Columns whose values together are unique in a table.
class UniqueConstraint : public ColumnListConstraintT<UniqueConstraint, CONSTRAINT_UNIQUE>
{
public:
    explicit UniqueConstraint(const std::vector<std::uint16_t>& columns) : ColumnListConstraintT(columns) {}

    const UniqueConstraint* GetAsUniqueConstraint() const override { return this; }
    const std::vector<std::uint16_t>& GetUniqueColumns() const { return GetColumns(); }
};

} // namespace SQLEngine
} // namespace Orvex
