/*
 * Builds the GROUP BY list in two stages. The constructor collects the select-list expressions, so
 * that a position such as GROUP BY 2 can later be replaced by the expression it names. The visit
 * then builds each item, checks it and registers it with the scope, which supplies the proxy
 * column put into the list. The ordinal map is filled during the visit, so it has to be read after
 * the build.
 */
#include "SQLEngine/AEBuilder/Value/AEGroupListBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/Value/AEGroupListBuilder";

[[noreturn]] void ThrowSqlError(SESqlErrorType type)
{
    throw SESqlErrorException(SESqlError(type));
}
} // namespace

// PreProcessSelectList fills m_selectListExprs while m_selectListHasStar is being initialised.
// This works because the vector is declared before the flag and is therefore already constructed;
// swapping the two declarations would break it.
AEGroupListBuilder::AEGroupListBuilder(AEQueryScope* scope, PSNonTerminalParseNode* selectList)
    : m_scope(scope),
      m_selectListHasStar(PreProcessSelectList(selectList))
{
}

bool AEGroupListBuilder::PreProcessSelectList(PSNonTerminalParseNode* selectList)
{
    m_selectListExprs.clear();
    for (unsigned i = 0; i < selectList->GetChildCount(); ++i)
    {
        PSParseNode* item = selectList->GetChild(i);
        if (item->GetDataType() != PS_DT_NON_TERMINAL)
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        // Positions are never resolved once a star is seen: its width is not known here.
        if (item->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE)
        {
            return true;
        }
        if (item->GetNonTerminalType() != PS_NT_DERIVED_COLUMN || item->GetChildCount() != 2)
        {
            SE_THROW_INVALID_PT(SOURCE_PATH);
        }
        // Keeps the expression without its alias. The pointers belong to the parse tree, which
        // must stay alive until the GROUP BY node has been visited.
        m_selectListExprs.push_back(item->GetChild(0));
    }
    return false;
}

// Returns false for whatever is not an unsigned integer literal, and the item is then grouped as
// an ordinary expression. Positions are written from 1 but returned from 0, so GROUP BY 2 gives 1.
// Zero and a failed conversion raise the same out-of-range error.
bool AEGroupListBuilder::ProcessColumnNumber(AEValueExpr* expr, unsigned short& position)
{
    if (expr->GetNodeType() != AE_NT_LITERAL)
    {
        return false;
    }
    AELiteral* literal = expr->GetAsLiteral();
    if (literal->GetLiteralType() != PS_LITERAL_USINT)
    {
        return false;
    }
    unsigned short value = 0;
    try
    {
        value = Support::NumberConverter::ConvertWStringToUInt16(literal->GetLiteralValue(), true);
    }
    catch (const Support::NumberConversionException&)
    {
        ThrowSqlError(GroupByPositionNumberOutOfRange);
    }
    if (value == 0)
    {
        ThrowSqlError(GroupByPositionNumberOutOfRange);
    }
    position = static_cast<unsigned short>(value - 1);
    return true;
}

void AEGroupListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (node->GetChildCount() == 0)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    m_result = Support::AutoPtr<AEValueList>(new AEValueList());
    m_ordinalMap.clear();
    AEValueExprBuilder builder(m_scope);
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        PSParseNode* item = node->GetChild(i);
        if (!item)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        Support::SharedPtr<AEValueExpr> expr = builder.Build(item);
        unsigned short position = 0;
        bool isPosition = ProcessColumnNumber(expr.Get(), position);
        if (isPosition)
        {
            // Tested before the range, because collecting stops at the star: SELECT a, * leaves
            // one expression, and that size says nothing about the real width.
            if (m_selectListHasStar)
            {
                ThrowSqlError(GroupByPositionNumberWithStar);
            }
            if (position >= m_selectListExprs.size())
            {
                ThrowSqlError(GroupByPositionNumberOutOfRange);
            }
            expr = builder.Build(m_selectListExprs[position]);
            if (AEUtils::FindNextAENodeOfType(expr.Get(), AE_NT_PARAMETER))
            {
                throw SESqlErrorException(SESqlError(DynParamNotAllowed), {Support::orvex_wstring(L"GROUP BY")});
            }
        }
        // Runs after a position has been replaced, so GROUP BY 2 is refused too when the second
        // select item is SUM(x).
        if (AESemantics::FindSetFnsAndSubQueries(expr.Get()))
        {
            ThrowSqlError(AggrFnAndSubQueryInGroupBy);
        }
        if (AESemantics::FindUniqueQueryScope(expr.Get(), true) != m_scope)
        {
            ThrowSqlError(ExprInGroupByNotRowBased);
        }
        // A repeated expression yields no proxy and gets no entry. The map therefore uses the
        // index from AddNode, not i: in GROUP BY a, a, 2 with a distinct second column, the last
        // item is entry 1.
        Support::SharedPtr<AEProxyColumn> proxy = m_scope->AddGroupingExpr(expr);
        if (proxy)
        {
            unsigned index = m_result->AddNode(Support::SharedPtr<AEValueExpr>(proxy));
            if (isPosition)
            {
                m_ordinalMap[index] = position;
            }
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
