#pragma once

#include "SQLEngine/Parser/PSNonTerminalType.h"

namespace Orvex {
namespace SQLEngine {

// Semantic rules of SQL applied while the tree is built; each returns quietly or raises a user error.
class AESemantics
{
public:
    // LIKE wants character operands; no predicate compares binary values.
    static void ValidatePredicateOperands(short leftType, short rightType, PSNonTerminalType construct);
};

} // namespace SQLEngine
} // namespace Orvex
