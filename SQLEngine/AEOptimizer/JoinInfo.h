#pragma once

#include "Support/orvex_wstring.h"

#include <map>

namespace Orvex {
namespace SQLEngine {

class AERelationalExpr;

// What the filter optimizer learnt about one join or cross join for the predicate being placed.
struct JoinInfo
{
    JoinInfo(AERelationalExpr* join, const std::map<Support::orvex_wstring, bool>& relations)
        : m_join(join), m_relationsOfInterest(relations)
    {
    }

    AERelationalExpr* m_join;
    bool m_foundInLeft = false;
    bool m_foundInRight = false;
    bool m_searchingLeft = true;
    // Qualified relation name to whether this join's operands hold it.
    std::map<Support::orvex_wstring, bool> m_relationsOfInterest;
};

} // namespace SQLEngine
} // namespace Orvex
