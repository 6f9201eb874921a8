#pragma once

#include "SQLEngine/Parser/PSLiteralType.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/SEComparisonType.h"
#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class PSNonTerminalParseNode;
class PSParseNode;

// A null node for an empty text, else an identifier node holding it.
PSParseNode* BuildIdentifierNode(const Support::orvex_wstring& text);

// Makes small filter expressions as parse-tree fragments. Every fragment
// belongs to no root: the caller owns all its nodes.
class PSParseTreeFactory
{
public:
    PSParseTreeFactory() = delete;

    static PSNonTerminalParseNode* BuildColumnReference(const Support::orvex_wstring& column,
        const Support::orvex_wstring& table,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& catalog);

    static PSNonTerminalParseNode* BuildIsNullFilter(bool isNull,
        const Support::orvex_wstring& column,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table);

    static PSNonTerminalParseNode* BuildBinaryComparisonFilter(SEComparisonType comparison,
        const Support::orvex_wstring& literal,
        PSLiteralType literalType,
        const Support::orvex_wstring& column,
        const Support::orvex_wstring& table,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& catalog);

    static PSNonTerminalParseNode* BuildCompoundFilter(
        PSNonTerminalParseNode* left, PSNonTerminalParseNode* right, PSNonTerminalType type);

    // Deletes a fragment that belongs to no root: children first, then the node.
    static void DestroyTree(PSParseNode* node);
};

} // namespace SQLEngine
} // namespace Orvex
