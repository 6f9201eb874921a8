#pragma once

#include "SQLEngine/AETree/AETopNSort.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class PSParseNode;

// TOP or LIMIT joined with the ORDER BY of the scope into one sort node over the operand.
Support::AutoPtr<AETopNSort> BuildTopNSortNode(
    PSParseNode* selectLimit, Support::AutoPtr<AERelationalExpr> operand, AEQueryScope* scope);

} // namespace SQLEngine
} // namespace Orvex
