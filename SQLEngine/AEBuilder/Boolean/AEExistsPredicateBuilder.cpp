#include "SQLEngine/AEBuilder/Boolean/AEExistsPredicateBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEExistsPredicateBuilder";
}

AEExistsPredicateBuilder::AEExistsPredicateBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEExistsPredicateBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (!AEHasPresentChildren(node, 1))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // EXISTS asks only whether rows come back, so the subquery may have any number of columns.
    m_result = Support::AutoPtr<AEExistsPredicate>(
        new AEExistsPredicate(AEBuildPredicateSubQuery(m_scope, node->GetChild(0))));
}

} // namespace SQLEngine
} // namespace Orvex
