#pragma once

#include "SQLEngine/DSIExt/ColumnListConstraintT.h"

namespace Orvex {
namespace SQLEngine {

// The columns of a table's primary key.
class PrimaryKeyConstraint : public ColumnListConstraintT<PrimaryKeyConstraint, CONSTRAINT_PRIMARY_KEY>
{
public:
    explicit PrimaryKeyConstraint(const std::vector<std::uint16_t>& columns) : ColumnListConstraintT(columns) {}

    const PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() const override { return this; }
    const std::vector<std::uint16_t>& GetPrimaryKeyColumns() const { return GetColumns(); }
};

} // namespace SQLEngine
} // namespace Orvex
