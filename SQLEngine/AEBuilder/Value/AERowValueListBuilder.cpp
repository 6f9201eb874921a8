/*
 * Builds the children of a row value from left to right with one value builder, so entry i of the
 * list comes from child i: (1, a) gives two entries. A node without children gives an empty list
 * and no error, so callers that need an element have to check for it.
 */
#include "SQLEngine/AEBuilder/Value/AERowValueListBuilder.h"

#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Value/AERowValueListBuilder";
}

AERowValueListBuilder::AERowValueListBuilder(AEQueryScope* scope) : m_scope(scope)
{
    if (nullptr == m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AERowValueListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    m_result = Support::AutoPtr<AEValueList>(new AEValueList());
    AEValueExprBuilder builder(m_scope);
    const unsigned count = node->GetChildCount();
    for (unsigned i = 0; i < count; ++i)
    {
        PSParseNode* child = node->GetChild(i);
        if (nullptr == child)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        // AddNode refuses a builder that yielded nothing.
        m_result->AddNode(builder.Build(child));
    }
}

} // namespace SQLEngine
} // namespace Orvex
