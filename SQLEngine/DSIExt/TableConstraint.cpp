/*
 * Makes both kind-specific accessors throw by default, so each constraint class overrides only the
 * accessor for its own kind and a mismatched call fails loudly.
 */
#include "SQLEngine/DSIExt/TableConstraint.h"

#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* CONSTRAINT_SOURCE_PATH = "DDL/TableConstraint";
}

const PrimaryKeyConstraint* TableConstraint::GetAsPrimaryKeyConstraint() const
{
    SE_THROW_INVALID_OPR("GetAsPrimaryKeyConstraint", CONSTRAINT_SOURCE_PATH);
}

const UniqueConstraint* TableConstraint::GetAsUniqueConstraint() const
{
    SE_THROW_INVALID_OPR("GetAsUniqueConstraint", CONSTRAINT_SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
