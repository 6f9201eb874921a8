#pragma once

#include "Support/orvex_wstring.h"

#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class PSNonTerminalParseNode;
class PSParseNode;
class PSRootParseNode;

// Adds a filter to the WHERE clause of every SELECT of a tree, once for each
// named table, with the filter's columns qualified for that table. Added
// nodes are registered in the root, dropped ones removed from it.
class PSParseTreeDecorator
{
public:
    explicit PSParseTreeDecorator(PSRootParseNode* root);
    ~PSParseTreeDecorator() = default;

    // Takes the filter and deletes it when done. A filter holding a SELECT is
    // refused (its copies would be decorated again without end); on any
    // failure the filter stays the caller's.
    void InsertFilterOnAllTables(PSNonTerminalParseNode* filter);

    void InsertFilterOnOneTable(PSNonTerminalParseNode* filter,
        const Support::orvex_wstring& catalog,
        const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table);

    // Deletes a subtree that no root owns: children first, then the node.
    static void DestroyNTParseNode(PSParseNode* node);

private:
    struct NodeDeleter
    {
        void operator()(PSParseNode* node) const;
    };
    using ReplacedNodes = std::vector<std::unique_ptr<PSParseNode, NodeDeleter>>;

    // Adds the table's copy of the filter to target and hands all the copy's
    // nodes to the root. Room for one more node is kept for the caller.
    static void AddFilterForTable(PSNonTerminalParseNode* filter,
        PSParseNode* tableRef,
        PSNonTerminalParseNode* target,
        PSRootParseNode* root);
    static void GetTableNameInfo(PSParseNode* tableRef,
        Support::orvex_wstring& catalog,
        Support::orvex_wstring& schema,
        Support::orvex_wstring& name);
    static void ReplaceIdentifier(PSParseNode* node,
        PSParseNode* parent,
        unsigned index,
        const Support::orvex_wstring& text,
        ReplacedNodes& replaced);
    // Appends the nodes to the root; room was reserved, so this cannot fail.
    static void TransferOwnershipOfNodes(const std::vector<PSParseNode*>& nodes, PSRootParseNode* root) noexcept;

    void DecorateSelect(PSNonTerminalParseNode* select, PSNonTerminalParseNode* filter);

    PSRootParseNode* m_rootParseNode;
};

} // namespace SQLEngine
} // namespace Orvex
