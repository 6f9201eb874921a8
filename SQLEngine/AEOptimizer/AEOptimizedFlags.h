#pragma once

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;

// Marks the node and, through AND and OR, their operands; other predicates are not entered.
void SetFilterOptimized(AEBooleanExpr* predicate);

// Marks the node and every boolean node below it: nothing inside moves on its own.
void SetSubtreeOptimized(AEBooleanExpr* predicate);

} // namespace SQLEngine
} // namespace Orvex
