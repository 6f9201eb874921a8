/*
 * Turns a parsed ORDER BY list into two parallel lists: the key expressions, left in m_result, and
 * a SESortSpec for each key with its zero-based select-list position and direction. A visit takes
 * the keys in order. A plain column reference is first looked up by name among the select-list
 * items; any other key, or a name that matches no item, is built as a value expression in the
 * query scope. The visit must come before TakeSortSpecs, which hands the specs to the caller.
 */
#include "SQLEngine/AEBuilder/AESortSpecListBuilder.h"

#include "SQLEngine/AEBuilder/AEBuilderHelpers.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConversionException.h"
#include "Support/NumberConverter.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AEBuilder/AESortSpecListBuilder";

Support::orvex_wstring QualifiedText(AEValueExpr* item)
{
    AEQColumnName name;
    item->GetQColName(name);
    return AEUtils::GetQColString(name);
}
} // namespace

AESortSpecListBuilder::AESortSpecListBuilder(AEQueryScope* scope, AEValueList* selectList)
    : m_scope(scope),
      m_selectList(selectList)
{
}

void AESortSpecListBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    if (node->GetNonTerminalType() != PS_NT_SORT_SPECIFICATION_LIST)
    {
        SE_THROW_INVALID_PT(SOURCE_PATH);
    }
    // Runs over the whole list before any key is built, so a dynamic parameter in a later key
    // fails the statement early.
    AESemantics::RejectDynParamsInList(node, Support::orvex_wstring(L"ORDER BY"));
    m_sortSpecs = Support::AutoPtr<std::vector<SESortSpec>>(new std::vector<SESortSpec>());
    m_sortSpecs->reserve(node->GetChildCount());
    m_result = Support::AutoPtr<AEValueList>(new AEValueList());
    AEValueExprBuilder builder(m_scope);
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        PSParseNode* spec = node->GetChild(i);
        PSParseNode* keyNode = spec->GetChild(0);
        if (!keyNode)
        {
            SE_THROW_INVALID_ARG(SOURCE_PATH);
        }
        unsigned short position = UNRESOLVED_POSITION;
        Support::SharedPtr<AEValueExpr> key;
        // The order of the tests matters: the non-terminal type is read only from a non-terminal
        // node, and the lookup needs a column reference. A failed lookup leaves the position at
        // UNRESOLVED_POSITION.
        if (keyNode->GetDataType() == PS_DT_NON_TERMINAL && keyNode->GetNonTerminalType() == PS_NT_COLUMN_REFERENCE &&
            FindColumnInSelList(keyNode, position))
        {
            // The key stands for its select-list item; a position literal says so to the sort node.
            key = Support::SharedPtr<AEValueExpr>(new AELiteral(
                PS_LITERAL_USINT, Support::NumberConverter::ConvertUInt16ToWString(position), false, false, true));
        }
        else
        {
            key = builder.Build(keyNode);
            AESemantics::CheckSortKey(m_selectList, key.Get());
            AESemantics::RejectLongVarBinInValExpr(key.Get());
            // A literal key is a column number, so ORDER BY 2 stores position 1. Other built keys
            // keep UNRESOLVED_POSITION.
            if (key->GetNodeType() == AE_NT_LITERAL)
            {
                position = DecodeColumnNumber(key.Get());
            }
        }
        // Both lists grow together, so entry i of one describes entry i of the other.
        m_sortSpecs->push_back(SESortSpec{position, IsOrderSpecAscending(spec->GetChild(1))});
        m_result->AddNode(key);
    }
}

Support::AutoPtr<std::vector<SESortSpec>> AESortSpecListBuilder::TakeSortSpecs()
{
    if (!m_sortSpecs)
    {
        SE_THROW_INVALID_OPR("TakeSortSpecs", SOURCE_PATH);
    }
    return std::move(m_sortSpecs);
}

// True when exactly one item matches, with its zero-based index in position. No match returns
// false so that the caller can build the key itself; two or more raise an ambiguity error.
bool AESortSpecListBuilder::FindColumnInSelList(PSParseNode* node, unsigned short& position)
{
    AEQColumnName name;
    AEColumnBuilder::GetQualifiedColumnName(m_scope->GetDataEngine()->GetContext().Get(), node, name);
    unsigned matches = 0;
    for (unsigned i = 0; i < m_selectList->GetChildCount(); ++i)
    {
        AEValueExpr* item = m_selectList->GetChild(i)->GetAsValueExpr();
        if (!item->MatchName(name, m_scope->IsCaseSensitive()))
        {
            continue;
        }
        // Checked as soon as an item matches, so an unsortable match is reported ahead of an
        // ambiguous name.
        if (!item->IsSortable())
        {
            throw SESqlErrorException(SESqlError(InvalidOrderByColumn), {QualifiedText(item)});
        }
        ++matches;
        position = static_cast<unsigned short>(i);
    }
    if (matches > 1)
    {
        throw SESqlErrorException(SESqlError(NonUniqueColRef), {AEUtils::GetQColString(name)});
    }
    if (matches == 0)
    {
        position = UNRESOLVED_POSITION;
    }
    return matches == 1;
}

unsigned short AESortSpecListBuilder::DecodeColumnNumber(AEValueExpr* key)
{
    unsigned short value = 0;
    try
    {
        value = Support::NumberConverter::ConvertWStringToUInt16(key->GetAsLiteral()->GetLiteralValue(), true);
    }
    catch (const Support::NumberConversionException&)
    {
        throw SESqlErrorException(SESqlError(OrderByPositionNumberOutOfRange));
    }
    // Column numbers count from 1. Without this test, 0 would wrap to 65535 in the subtraction
    // below.
    if (value == 0)
    {
        throw SESqlErrorException(SESqlError(OrderByPositionNumberOutOfRange));
    }
    return static_cast<unsigned short>(value - 1);
}

bool AESortSpecListBuilder::IsOrderSpecAscending(PSParseNode* node)
{
    switch (node->GetDataType())
    {
        // A null node means that no direction was written, and ascending is the default.
        case PS_DT_NULL: return true;
        case PS_DT_FLAG: return node->GetFlagValue() == PS_FLAG_ASC;
        default: SE_THROW_INVALID_PT(SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
