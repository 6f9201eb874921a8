#pragma once

#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class ICoercionHandler;
class PSParseNode;

// The coercion handler of the scope's data engine, which the predicate nodes type themselves with.
ICoercionHandler* AEGetCoercionHandler(AEQueryScope* scope);

// A subquery of IN, EXISTS or a quantified comparison: built in a new scope under the given one and
// marked correlated when it refers to an enclosing query.
Support::AutoPtr<AESubQuery> AEBuildPredicateSubQuery(AEQueryScope* scope, PSParseNode* query);

// The parse node that a predicate's child must not be: absent or a null node.
bool AEIsAbsent(PSParseNode* node);

// Exactly count children, none of them absent.
bool AEHasPresentChildren(PSParseNode* node, unsigned count);

// A non-terminal node of the given type.
bool AEIsNodeOfType(PSParseNode* node, PSNonTerminalType type);

// The PERCENT flag of a select limit; the grammar has no PERCENT, so it never comes from the parser.
bool AEIsPercentLimit(PSParseNode* flag);

// The negation flag of a predicate (NOT IN, NOT LIKE, IS NOT NULL, NOT BETWEEN) says NOT.
bool AEIsNegated(PSParseNode* flag);

} // namespace SQLEngine
} // namespace Orvex
