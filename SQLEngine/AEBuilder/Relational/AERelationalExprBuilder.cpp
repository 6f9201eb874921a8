#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Relational/AEQuerySpecBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AESetOperationBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETableConstructorListBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AETopNSortNodeBuilder.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SESqlErrorException.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Relational/AERelationalExprBuilder";
}

AERelationalExprBuilder::AERelationalExprBuilder(AEQueryScope* scope, bool newScope)
    : m_scope(scope),
      m_newScope(newScope),
      m_isQueryCorrelated(false)
{
    if (!m_scope)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

void AERelationalExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    switch (node->GetNonTerminalType())
    {
        case PS_NT_UNION:
        case PS_NT_UNION_ALL:
        case PS_NT_EXCEPT:
        case PS_NT_EXCEPT_ALL:
        {
            if (m_scope->IsTopMost())
            {
                m_scope->SetHasSetOperation(true);
            }
            AESetOperationBuilder builder(m_scope, m_newScope);
            m_result = builder.Build(node);
            m_isQueryCorrelated = builder.IsQueryCorrelated();
            break;
        }
        case PS_NT_SELECT_STATEMENT: BuildSelectStatement(node); break;
        case PS_NT_SORTED_SELECT_STATEMENT: BuildSortedSelectStatement(node); break;
        case PS_NT_TABLE_VALUE_LIST: m_result = AETableConstructorListBuilder(m_scope).Build(node); break;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

void AERelationalExprBuilder::BuildSelectStatement(PSNonTerminalParseNode* node)
{
    // A child scope lives as long as the statement's scope: the nodes built in it point at it.
    AEQueryScope* scope = m_newScope ? m_scope->CreateChildScope() : m_scope;
    m_result = AEQuerySpecBuilder(scope).Build(node);
    m_isQueryCorrelated = scope->IsQueryCorrelated();
}

void AERelationalExprBuilder::BuildSortedSelectStatement(PSNonTerminalParseNode* node)
{
    PSParseNode* select = node->GetChildCount() == 2 ? node->GetChild(0) : nullptr;
    if (!AEIsNodeOfType(select, PS_NT_SELECT_STATEMENT) || select->GetChildCount() < 2)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    PSParseNode* selectLimit = select->GetChild(1);
    if (AEIsAbsent(selectLimit))
    {
        throw SESqlErrorException(SESqlError(OrderByInSubQueryWithoutTop));
    }
    AEQueryScope* scope = m_scope->CreateChildScope();
    PSParseNode* orderBy = node->GetChild(1);
    if (!AEIsNodeOfType(orderBy, PS_NT_ORDER_BY) || orderBy->GetChildCount() != 1)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    scope->SetPtSortSpecList(orderBy->GetChild(0));
    scope->SetHasOrderBy(true);
    Support::AutoPtr<AERelationalExpr> operation = AERelationalExprBuilder(scope, false).Build(select);
    m_isQueryCorrelated = scope->IsQueryCorrelated();
    m_result = BuildTopNSortNode(selectLimit, std::move(operation), scope);
}

} // namespace SQLEngine
} // namespace Orvex
