#pragma once

namespace Orvex {
namespace SQLEngine {

// The kinds of table constraint a CREATE TABLE statement can declare.
enum ConstraintType
{
    CONSTRAINT_PRIMARY_KEY = 0,
    CONSTRAINT_UNIQUE = 1
};

} // namespace SQLEngine
} // namespace Orvex
