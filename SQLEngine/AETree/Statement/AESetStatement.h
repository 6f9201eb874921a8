#pragma once

#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Orvex {
namespace SQLEngine {

// The common base of SET CATALOG and SET SCHEMA; it has no node type of its own.
class AESetStatement : public AERowCountStatement
{
protected:
    AESetStatement() = default;
};

} // namespace SQLEngine
} // namespace Orvex
