#pragma once

#include "SQLEngine/AETree/Statement/AEStatement.h"

namespace Orvex {
namespace SQLEngine {

// A statement whose result is a count of affected rows: data changes, DDL and SET.
class AERowCountStatement : public AEStatement
{
protected:
    AERowCountStatement() = default;
    AERowCountStatement(const AERowCountStatement&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
