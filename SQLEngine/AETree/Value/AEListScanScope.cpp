/*
 * Remembers, per thread, which children of a value list are present and not markers. The first
 * scope made on a thread registers itself and owns the map; nested scopes leave it alone, so
 * entries last until the first one is destroyed.
 */
#include "SQLEngine/AETree/Value/AEListScanScope.h"

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEUtils.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
thread_local AEListScanScope* t_outermost = nullptr;
}

AEListScanScope::AEListScanScope() : m_isOutermost(nullptr == t_outermost)
{
    if (m_isOutermost)
    {
        t_outermost = this;
    }
}

AEListScanScope::~AEListScanScope()
{
    if (m_isOutermost)
    {
        t_outermost = nullptr;
    }
}

const std::vector<unsigned int>& AEListScanScope::GetCandidatePositions(
    AENode* list, std::vector<unsigned int>& scratch)
{
    if (!t_outermost)
    {
        FindCandidatePositions(list, scratch);
        return scratch;
    }
    auto found = t_outermost->m_positions.find(list);
    if (found == t_outermost->m_positions.end())
    {
        std::vector<unsigned int> positions;
        FindCandidatePositions(list, positions);
        // References into an unordered_map survive later insertions, so a caller can keep looping
        // over one list's positions while a nested search adds another list.
        found = t_outermost->m_positions.emplace(list, std::move(positions)).first;
    }
    return found->second;
}

void AEListScanScope::FindCandidatePositions(AENode* list, std::vector<unsigned int>& positions)
{
    positions.clear();
    for (unsigned int i = 0; i < list->GetChildCount(); ++i)
    {
        AENode* element = list->GetChild(i);
        if (element && !AEUtils::IsDynamicParameter(element))
        {
            positions.push_back(i);
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
