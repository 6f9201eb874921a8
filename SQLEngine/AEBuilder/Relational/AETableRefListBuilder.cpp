#include "SQLEngine/AEBuilder/Relational/AETableRefListBuilder.h"

#include "SQLEngine/AEBuilder/Relational/AETableRefBuilder.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AETableRefListBuilder";

AEQueryScope* RequireScope(AEQueryScope* scope)
{
    if (nullptr == scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return scope;
}

} // namespace

AETableRefListBuilder::AETableRefListBuilder(AEQueryScope* scope) : m_scope(RequireScope(scope))
{
}

void AETableRefListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    const unsigned count = node->GetChildCount();
    if (0 == count)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    AETableRefBuilder builder(m_scope);
    Support::AutoPtr<AERelationalExpr> result;
    for (unsigned i = 0; i < count; ++i)
    {
        Support::AutoPtr<AERelationalExpr> relation = builder.Build(node->GetChild(i));
        if (result.IsNull())
        {
            result = std::move(relation);
        }
        else
        {
            Support::AutoPtr<AERelationalExpr> joined(new AECrossJoin(std::move(result), std::move(relation)));
            result = std::move(joined);
        }
    }
    if (result.IsNull())
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = std::move(result);
}

} // namespace SQLEngine
} // namespace Orvex
