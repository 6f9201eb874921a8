#pragma once

#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEAnd;
class AEBinaryRelationalExpr;
class AEBooleanExpr;
class AERelationalExpr;
class AEUnaryRelationalExpr;

// Takes a filter out of its place and repairs the tree around the hole: an AND that lost an
// operand gives way to the other one, a join keeps TRUE, a selection disappears.
class AENodeExtractor
{
public:
    // Null when the holder is a NOT or an OR: a predicate inside them is not taken out alone.
    static Support::AutoPtr<AEBooleanExpr> ExtractFilterFromBooleanExpr(AEBooleanExpr* holder, AEBooleanExpr* filter);
    static Support::AutoPtr<AEBooleanExpr> ExtractFilterFromRelationalExpr(AERelationalExpr* holder);
    // tookLeft: the left operand was taken, so the right one survives.
    static void ExtractAnd(AEAnd* emptied, bool tookLeft);
    static void ExtractRelationalExprFromTree(AEUnaryRelationalExpr* node);
    static void ExtractFromUnaryRelExpr(AEUnaryRelationalExpr* parent, AEUnaryRelationalExpr* node);
    static void ExtractFromBinaryRelExpr(AEBinaryRelationalExpr* parent, AEUnaryRelationalExpr* node);
};

} // namespace SQLEngine
} // namespace Orvex
