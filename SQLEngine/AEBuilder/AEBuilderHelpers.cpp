/*
 * Answers small questions about parse nodes and carries out two steps that predicates need from
 * their scope. Nothing here keeps state. AEHasPresentChildren and AEIsPercentLimit rest on
 * AEIsAbsent, which treats a null pointer and a null node alike.
 */
#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex {
namespace SQLEngine {

ICoercionHandler* AEGetCoercionHandler(AEQueryScope* scope)
{
    return scope->GetDataEngine()->GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
}

Support::AutoPtr<AESubQuery> AEBuildPredicateSubQuery(AEQueryScope* scope, PSParseNode* query)
{
    AERelationalExprBuilder builder(scope, true);
    Support::AutoPtr<AERelationalExpr> relation = builder.Build(query);
    // The relation is built in a statement of its own because the builder can tell whether the
    // query is correlated only after its column names have been resolved.
    return Support::AutoPtr<AESubQuery>(
        new AESubQuery(std::move(relation), Support::orvex_wstring(), builder.IsQueryCorrelated(), false));
}

bool AEIsAbsent(PSParseNode* node)
{
    return !node || node->GetDataType() == PS_DT_NULL;
}

bool AEHasPresentChildren(PSParseNode* node, unsigned count)
{
    // The count is compared first, so GetChild below stays in range; a surplus child also gives
    // false.
    if (node->GetChildCount() != count)
    {
        return false;
    }
    for (unsigned i = 0; i < count; ++i)
    {
        if (AEIsAbsent(node->GetChild(i)))
        {
            return false;
        }
    }
    return true;
}

bool AEIsNodeOfType(PSParseNode* node, PSNonTerminalType type)
{
    return node && node->GetDataType() == PS_DT_NON_TERMINAL && node->GetNonTerminalType() == type;
}

bool AEIsPercentLimit(PSParseNode* flag)
{
    constexpr PSFlagValue PERCENT = static_cast<PSFlagValue>(16);
    return !AEIsAbsent(flag) && flag->GetFlagValue() == PERCENT;
}

bool AEIsNegated(PSParseNode* flag)
{
    // The flag is dereferenced unchecked, so the caller must pass a node.
    return flag->GetFlagValue() == PS_FLAG_NOT;
}

} // namespace SQLEngine
} // namespace Orvex
