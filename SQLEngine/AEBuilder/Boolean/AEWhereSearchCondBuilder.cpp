/*
 * Unwraps a WHERE clause node and has the general boolean builder build the condition inside it.
 */
#include "SQLEngine/AEBuilder/Boolean/AEWhereSearchCondBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Boolean/AEWhereSearchCondBuilder";
}

AEWhereSearchCondBuilder::AEWhereSearchCondBuilder(AEQueryScope* scope) : m_scope(scope) {}

void AEWhereSearchCondBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    // The type is tested as well as the child, so another node with one child is not taken for a
    // WHERE clause.
    if (node->GetNonTerminalType() != PS_NT_WHERE_CLAUSE || !AEHasPresentChildren(node, 1))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = AEBooleanExprBuilder(m_scope).Build(node->GetChild(0));
}

} // namespace SQLEngine
} // namespace Orvex
