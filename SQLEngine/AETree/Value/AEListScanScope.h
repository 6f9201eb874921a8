#pragma once

#include <unordered_map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class AENode;

// While one lives on the thread, a marker's sibling search finds the positions of a value list's
// elements that are not markers once per list and reuses them, so typing every marker of a long
// list in turn stays linear. Nothing may change the tree's shape while it lives; scopes nest, the
// outermost one keeping the positions.
class AEListScanScope
{
public:
    AEListScanScope();
    ~AEListScanScope();

    // The positions, in list order, of the elements that are present and neither a marker nor
    // a negated marker: kept by the outermost scope on the thread, else found afresh into
    // `scratch`.
    static const std::vector<unsigned int>& GetCandidatePositions(AENode* list, std::vector<unsigned int>& scratch);

private:
    AEListScanScope(const AEListScanScope&) = delete;
    AEListScanScope& operator=(const AEListScanScope&) = delete;

    static void FindCandidatePositions(AENode* list, std::vector<unsigned int>& positions);

    bool m_isOutermost;
    std::unordered_map<const AENode*, std::vector<unsigned int>> m_positions;
};

} // namespace SQLEngine
} // namespace Orvex
