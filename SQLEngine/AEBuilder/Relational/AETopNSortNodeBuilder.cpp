#include "SQLEngine/AEBuilder/Relational/AETopNSortNodeBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AETopNSortNodeBuilder";
}

Support::AutoPtr<AETopNSort> BuildTopNSortNode(
    PSParseNode* selectLimit, Support::AutoPtr<AERelationalExpr> operand, AEQueryScope* scope)
{
    if (!AEIsNodeOfType(selectLimit, PS_NT_SELECT_LIMIT) || selectLimit->GetChildCount() != 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    scope->SetCurrentClause(AE_QS_NONE);
    PSParseNode* countNode = selectLimit->GetChild(0);
    if (!countNode)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    Support::SharedPtr<AEValueExpr> count = AEValueExprBuilder(scope).Build(countNode);
    bool isPercent = AEIsPercentLimit(selectLimit->GetChild(1));
    return Support::AutoPtr<AETopNSort>(
        new AETopNSort(std::move(operand), count, isPercent, scope->TakeSortSpec(), scope->GetSelectItemCount()));
}

} // namespace SQLEngine
} // namespace Orvex
