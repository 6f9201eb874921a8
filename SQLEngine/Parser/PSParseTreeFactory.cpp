/*
 * Builds small filter expressions from the leaves up: identifiers form a column reference, which
 * is wrapped in a row value list and placed under a test or comparison node. While a fragment
 * grows, an OwnedTree holds it, so an exception at a later step deletes what was built so far.
 * Release then hands the finished tree to the caller as a raw pointer. BuildCompoundFilter joins
 * two finished fragments and takes them over only when it succeeds.
 */
#include "SQLEngine/Parser/PSParseTreeFactory.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/SEErrorPlace.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* SOURCE = "PSParseTreeFactory";

struct TreeDeleter
{
    void operator()(PSParseNode* node) const { PSParseTreeFactory::DestroyTree(node); }
};
using OwnedTree = std::unique_ptr<PSParseNode, TreeDeleter>;

// Adds an owned child; the child stays owned when adding fails.
void Adopt(PSParseNode& parent, OwnedTree child)
{
    // AddChild must come before release: if it throws, child still owns the subtree and deletes it
    // on the way out.
    parent.AddChild(child.get());
    child.release();
}

// The cast holds only for a tree whose top node was created as a PSNonTerminalParseNode, as the
// callers here do.
PSNonTerminalParseNode* Release(OwnedTree tree)
{
    return static_cast<PSNonTerminalParseNode*>(tree.release());
}

OwnedTree RowValueList(OwnedTree content)
{
    OwnedTree list(new PSNonTerminalParseNode(PS_NT_ROW_VALUE_LIST));
    Adopt(*list, std::move(content));
    return list;
}

} // namespace

PSParseNode* BuildIdentifierNode(const orvex_wstring& text)
{
    if (text.IsEmpty())
    {
        return new PSNullParseNode();
    }
    return new PSIdentifierParseNode(text);
}

void PSParseTreeFactory::DestroyTree(PSParseNode* node)
{
    if (!node)
    {
        return;
    }
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        DestroyTree(node->GetChild(i));
    }
    delete node;
}

// The children stand in the order catalog, schema, table, column, the reverse of the parameters. A
// missing qualifier keeps its place as a null node: column ID with table T alone gives null, null,
// T, ID.
PSNonTerminalParseNode* PSParseTreeFactory::BuildColumnReference(
    const orvex_wstring& column, const orvex_wstring& table, const orvex_wstring& schema, const orvex_wstring& catalog)
{
    if (column.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    OwnedTree reference(new PSNonTerminalParseNode(PS_NT_COLUMN_REFERENCE));
    Adopt(*reference, OwnedTree(BuildIdentifierNode(catalog)));
    Adopt(*reference, OwnedTree(BuildIdentifierNode(schema)));
    Adopt(*reference, OwnedTree(BuildIdentifierNode(table)));
    Adopt(*reference, OwnedTree(new PSIdentifierParseNode(column)));
    return Release(std::move(reference));
}

// The qualifiers come as catalog, schema, table here, but as table, schema, catalog in
// BuildBinaryComparisonFilter. All are strings, so a call with the wrong order still compiles.
PSNonTerminalParseNode* PSParseTreeFactory::BuildIsNullFilter(bool isNull,
    const orvex_wstring& column,
    const orvex_wstring& catalog,
    const orvex_wstring& schema,
    const orvex_wstring& table)
{
    if (column.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    OwnedTree test(new PSNonTerminalParseNode(PS_NT_NULL));
    Adopt(*test, RowValueList(OwnedTree(BuildColumnReference(column, table, schema, catalog))));
    Adopt(*test, OwnedTree(new PSFlagParseNode(PS_NT_IS_OR_IS_NOT, isNull ? PS_FLAG_IS : PS_FLAG_NOT)));
    return Release(std::move(test));
}

PSNonTerminalParseNode* PSParseTreeFactory::BuildBinaryComparisonFilter(SEComparisonType comparison,
    const orvex_wstring& literal,
    PSLiteralType literalType,
    const orvex_wstring& column,
    const orvex_wstring& table,
    const orvex_wstring& schema,
    const orvex_wstring& catalog)
{
    // The comparison value is the index, so the entries must keep the order of SEComparisonType,
    // with SE_COMP_EQUAL selecting the first.
    static constexpr PSNonTerminalType KINDS[] = {PS_NT_EQUALS_OP,
        PS_NT_NOT_EQUALS_OP,
        PS_NT_GREATER_THAN_OP,
        PS_NT_GREATER_THAN_OR_EQUALS_OP,
        PS_NT_LESS_THAN_OP,
        PS_NT_LESS_THAN_OR_EQUALS_OP};
    if (comparison < SE_COMP_EQUAL || comparison > SE_COMP_LESS_THAN_OR_EQUAL || column.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    OwnedTree filter(new PSNonTerminalParseNode(KINDS[comparison]));
    Adopt(*filter, RowValueList(OwnedTree(BuildColumnReference(column, table, schema, catalog))));
    Adopt(*filter, RowValueList(OwnedTree(new PSLiteralParseNode(literal, literalType))));
    return Release(std::move(filter));
}

PSNonTerminalParseNode* PSParseTreeFactory::BuildCompoundFilter(
    PSNonTerminalParseNode* left, PSNonTerminalParseNode* right, PSNonTerminalType type)
{
    if (!left || !right || (type != PS_NT_AND && type != PS_NT_OR))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // Held by a plain unique_ptr, not an OwnedTree: if adding right fails after left went in, only
    // the compound node is deleted and both operands stay the caller's.
    std::unique_ptr<PSNonTerminalParseNode> compound(new PSNonTerminalParseNode(type));
    compound->AddChild(left);
    compound->AddChild(right);
    return compound.release();
}

} // namespace SQLEngine
} // namespace Orvex
