#pragma once

#include "SQLEngine/SEComparisonType.h"

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AEComparison;
class AENot;
class DSIExtDataEngineContext;

// Rewrites a negated comparison into the opposite comparison, so that it can be pushed like any
// other; any other NOT moves only as a whole.
class AEDeMorgansProcessor
{
public:
    // The node that now stands where the NOT stood.
    static AEBooleanExpr* ProcessNot(DSIExtDataEngineContext* context, AENot* negation);
    static AEComparison* TranslateNegatedComparison(DSIExtDataEngineContext* context, AENot* negation);
    static SEComparisonType ReverseComparisonType(SEComparisonType type);
};

} // namespace SQLEngine
} // namespace Orvex
