#pragma once

namespace Orvex {
namespace SQLEngine {

class AEBooleanExpr;
class AEValueExpr;

// One bound of a range: the condition it came from, its value and whether it is inclusive. Points
// into the tree without owning any of it.
struct RangePredicateEndpoint
{
    AEBooleanExpr* m_booleanExpr = nullptr;
    AEValueExpr* m_value = nullptr;
    bool m_isInclusive = false;
};

} // namespace SQLEngine
} // namespace Orvex
