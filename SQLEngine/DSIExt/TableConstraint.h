#pragma once

#include "SQLEngine/DSIExt/ConstraintType.h"

namespace Orvex {
namespace SQLEngine {

class PrimaryKeyConstraint;
class UniqueConstraint;

// A constraint over columns of a table being created. Callers test the type before casting.
class TableConstraint
{
public:
    virtual ~TableConstraint() = default;

    // A copy the caller owns.
    virtual TableConstraint* Clone() const = 0;
    // "InvalidOperation" unless the constraint is of that kind.
    virtual const PrimaryKeyConstraint* GetAsPrimaryKeyConstraint() const;
    virtual const UniqueConstraint* GetAsUniqueConstraint() const;

    ConstraintType GetConstraintType() const { return m_constraintType; }

protected:
    explicit TableConstraint(ConstraintType type) : m_constraintType(type) {}
    TableConstraint(const TableConstraint&) = default;

private:
    ConstraintType m_constraintType;
};

} // namespace SQLEngine
} // namespace Orvex
