#include "SQLEngine/AEBuilder/Relational/AESetOperationBuilder.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/Relational/AEExcept.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AESetOperationBuilder";

bool IsPresent(PSParseNode* node)
{
    return (nullptr != node) && (PS_DT_NULL != node->GetDataType());
}

} // namespace

AESetOperationBuilder::AESetOperationBuilder(AEQueryScope* scope, bool newScopeForLeft)
    : m_scope(scope), m_newScopeForLeft(newScopeForLeft)
{
}

void AESetOperationBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if ((2 != node->GetChildCount()) || !IsPresent(node->GetChild(0)) || !IsPresent(node->GetChild(1)))
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    AERelationalExprBuilder leftBuilder(m_scope, m_newScopeForLeft);
    Support::AutoPtr<AERelationalExpr> left = leftBuilder.Build(node->GetChild(0));
    AERelationalExprBuilder rightBuilder(m_scope, true);
    Support::AutoPtr<AERelationalExpr> right = rightBuilder.Build(node->GetChild(1));
    m_isQueryCorrelated = leftBuilder.IsQueryCorrelated() || rightBuilder.IsQueryCorrelated();

    const PSNonTerminalType type = node->GetNonTerminalType();
    switch (type)
    {
        case PS_NT_UNION:
        case PS_NT_UNION_ALL:
        {
            CheckSemantics(left.Get(), right.Get(), Support::orvex_wstring("UNION"));
            ICoercionHandler* handler =
                m_scope->GetDataEngine()->GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
            m_result.Attach(new AEUnion(handler, std::move(left), std::move(right), PS_NT_UNION_ALL == type));
            break;
        }
        case PS_NT_EXCEPT:
        case PS_NT_EXCEPT_ALL:
            CheckSemantics(left.Get(), right.Get(), Support::orvex_wstring("EXCEPT"));
            m_result.Attach(new AEExcept(std::move(left), std::move(right), PS_NT_EXCEPT_ALL == type));
            break;
        default:
            SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AESetOperationBuilder::CheckSemantics(
    AERelationalExpr* left, AERelationalExpr* right, const Support::orvex_wstring& operationName)
{
    AESemantics::ValidateSetOpSelLists(left, right, operationName);
}

} // namespace SQLEngine
} // namespace Orvex
