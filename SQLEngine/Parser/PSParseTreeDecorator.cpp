/*
 * Adds a filter condition to every SELECT of a parsed statement, once for each table named in its
 * table list. InsertFilterOnAllTables finds the SELECT nodes, DecorateSelect finds their tables,
 * and AddFilterForTable clones the filter and points its column references at the table. The clone
 * becomes the WHERE condition or is joined by AND to the one already there. The root owns all
 * nodes of the tree, so each new node must be registered with it, and until then a smart pointer
 * holds it.
 */
#include "SQLEngine/Parser/PSParseTreeDecorator.h"

#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeFactory.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEInvalidParseTreeException.h"

namespace Orvex {
namespace SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr const char* SOURCE = "PSParseTreeDecorator";

bool IsKind(PSParseNode* node, PSNonTerminalType kind)
{
    // The data type must be tested first, since GetNonTerminalType throws on leaves.
    return node->GetDataType() == PS_DT_NON_TERMINAL && node->GetNonTerminalType() == kind;
}

bool IsAbsent(PSParseNode* node)
{
    return node->GetDataType() == PS_DT_NULL;
}

// Takes a snapshot, so the caller can replace children while it goes through the list, provided
// the listed nodes stay alive.
std::vector<PSParseNode*> PreOrder(PSParseNode* top)
{
    std::vector<PSParseNode*> nodes;
    PSTreeWalker walker(top);
    while (walker.HasMore())
    {
        nodes.push_back(walker.GetNext());
    }
    return nodes;
}

} // namespace

// A clone is a whole subtree, and a plain delete would free only its top node.
void PSParseTreeDecorator::NodeDeleter::operator()(PSParseNode* node) const
{
    DestroyNTParseNode(node);
}

PSParseTreeDecorator::PSParseTreeDecorator(PSRootParseNode* root) : m_rootParseNode(root)
{
    if (!m_rootParseNode)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
}

void PSParseTreeDecorator::DestroyNTParseNode(PSParseNode* node)
{
    PSParseTreeFactory::DestroyTree(node);
}

void PSParseTreeDecorator::InsertFilterOnOneTable(
    PSNonTerminalParseNode*, const orvex_wstring&, const orvex_wstring&, const orvex_wstring&)
{
    SE_THROW_INVALID_OPR("InsertFilterOnOneTable", SOURCE);
}

// Consumes the filter only when it succeeds: after an exception the caller still owns it, and
// SELECTs decorated before the failure keep their new conditions.
void PSParseTreeDecorator::InsertFilterOnAllTables(PSNonTerminalParseNode* filter)
{
    if (!filter)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // A filter with a SELECT of its own is refused before anything changes, because its clones
    // would add further SELECTs to the tree being walked.
    for (PSParseNode* node : PreOrder(filter))
    {
        if (IsKind(node, PS_NT_SELECT_STATEMENT))
        {
            SE_THROW_INVALID_ARG(SOURCE);
        }
    }
    PSTreeWalker walker(m_rootParseNode->GetRootNode());
    while (walker.HasMore())
    {
        PSParseNode* node = walker.GetNext();
        if (IsKind(node, PS_NT_SELECT_STATEMENT))
        {
            DecorateSelect(node->GetAsNonTerminalParseNode(), filter);
        }
    }
    DestroyNTParseNode(filter);
}

void PSParseTreeDecorator::DecorateSelect(PSNonTerminalParseNode* select, PSNonTerminalParseNode* filter)
{
    // Child 3 holds the tables and child 4 the WHERE clause or an absent element, so at least five
    // children are needed.
    if (select->GetChildCount() < 5)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSTreeWalker tables(select->GetChild(3));
    while (tables.HasMore())
    {
        PSParseNode* node = tables.GetNext();
        if (IsKind(node, PS_NT_SELECT_STATEMENT))
        {
            // A nested query is decorated when the outer walk reaches it.
            tables.SkipSubTree();
            continue;
        }
        // A reference to something other than a named table gets no filter itself, but the walk
        // goes on into it.
        if (!IsKind(node, PS_NT_TABLE_REFERENCE) || !IsKind(node->GetChild(0), PS_NT_TABLE_NAME))
        {
            continue;
        }
        // Read again for each table, since the previous one may have created the clause. For
        // tables A and B without a WHERE, A gives WHERE fA and B then gives WHERE fB AND fA.
        PSParseNode* where = select->GetChild(4);
        if (IsAbsent(where))
        {
            // The new clause is owned here until the root takes it.
            std::unique_ptr<PSNonTerminalParseNode> clause(new PSNonTerminalParseNode(PS_NT_WHERE_CLAUSE));
            AddFilterForTable(filter, node, clause.get(), m_rootParseNode);
            // AddFilterForTable has already reserved the place for this node, beside those for the
            // clone.
            m_rootParseNode->AddParseNode(clause.get());
            select->SetChild(4, clause.release());
            // The absent element is freed only after the new clause has taken its place, so the
            // tree never points to a freed node.
            m_rootParseNode->RemoveParseNode(where);
        }
        else
        {
            // A clause without a condition leaves nothing to join with AND.
            if (where->GetChildCount() == 0)
            {
                throw SEInvalidParseTreeException(SE_EK_INVALID_PT, SEErrorPlace(SOURCE, __LINE__));
            }
            std::unique_ptr<PSNonTerminalParseNode> both(new PSNonTerminalParseNode(PS_NT_AND));
            AddFilterForTable(filter, node, both.get(), m_rootParseNode);
            // The old condition hangs under two parents until SetChild below puts the AND in its
            // place, which works because nodes do not own their children.
            both->AddChild(where->GetChild(0));
            m_rootParseNode->AddParseNode(both.get());
            where->SetChild(0, both.release());
        }
    }
}

// Children 0, 1 and 2 of each column reference receive the catalog, schema and table name. For a
// table S.T a filter column C becomes S.T.C, and with the correlation name X it becomes X.C.
void PSParseTreeDecorator::AddFilterForTable(
    PSNonTerminalParseNode* filter, PSParseNode* tableRef, PSNonTerminalParseNode* target, PSRootParseNode* root)
{
    if (!filter || !tableRef || !target || !root || !IsKind(tableRef, PS_NT_TABLE_REFERENCE))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    std::unique_ptr<PSParseNode, NodeDeleter> copy(filter->Clone());
    orvex_wstring catalog;
    orvex_wstring schema;
    orvex_wstring name;
    GetTableNameInfo(tableRef, catalog, schema, name);
    // Keeps displaced elements alive to the end of the method: the list being walked still points
    // to them and comes to them after their parent.
    ReplacedNodes replaced;
    for (PSParseNode* node : PreOrder(copy.get()))
    {
        if (IsKind(node, PS_NT_COLUMN_REFERENCE))
        {
            ReplaceIdentifier(node->GetChild(0), node, 0, catalog, replaced);
            ReplaceIdentifier(node->GetChild(1), node, 1, schema, replaced);
            ReplaceIdentifier(node->GetChild(2), node, 2, name, replaced);
        }
    }
    // Everything that can fail comes before the root owns a node of the copy:
    // the list, the room in the root (and one more for the caller's node) and
    // the place in the target.
    const std::vector<PSParseNode*> nodes = PreOrder(copy.get());
    root->ReserveParseNodes(nodes.size() + 1);
    target->AddChild(copy.get());
    copy.release();
    TransferOwnershipOfNodes(nodes, root);
}

// Being noexcept, it relies on the caller having reserved room for all the nodes; an exception
// here would end the program.
void PSParseTreeDecorator::TransferOwnershipOfNodes(const std::vector<PSParseNode*>& nodes, PSRootParseNode* root) noexcept
{
    for (PSParseNode* node : nodes)
    {
        root->AddParseNode(node);
    }
}

// Child 0 of the reference must already be known to be a table name, as DecorateSelect makes sure;
// only the reference itself is checked here.
void PSParseTreeDecorator::GetTableNameInfo(
    PSParseNode* tableRef, orvex_wstring& catalog, orvex_wstring& schema, orvex_wstring& name)
{
    catalog = orvex_wstring();
    schema = orvex_wstring();
    if (!tableRef || !IsKind(tableRef, PS_NT_TABLE_REFERENCE))
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    PSParseNode* tableName = tableRef->GetChild(0);
    PSParseNode* table = tableName->GetChild(1);
    if (IsAbsent(table))
    {
        throw SEInvalidParseTreeException(SE_EK_INVALID_PT, SEErrorPlace(SOURCE, __LINE__));
    }
    PSParseNode* correlation = tableRef->GetChild(1);
    // A correlation name hides the table's own name, so catalog and schema stay empty and only the
    // correlation name is returned.
    if (!IsAbsent(correlation))
    {
        name = correlation->ToString();
        return;
    }
    name = table->ToString();
    PSParseNode* qualifier = tableName->GetChild(0);
    if (!IsAbsent(qualifier))
    {
        if (!IsAbsent(qualifier->GetChild(0)))
        {
            catalog = qualifier->GetChild(0)->ToString();
        }
        if (!IsAbsent(qualifier->GetChild(1)))
        {
            schema = qualifier->GetChild(1)->ToString();
        }
    }
}

void PSParseTreeDecorator::ReplaceIdentifier(
    PSParseNode* node, PSParseNode* parent, unsigned index, const orvex_wstring& text, ReplacedNodes& replaced)
{
    if (!node || !parent)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    // An unknown part leaves whatever the filter already has in that position.
    if (text.IsEmpty())
    {
        return;
    }
    if (IsAbsent(node))
    {
        // The slot is made first because this can throw; once SetChild has cut the old element off
        // from the clone, taking it over cannot fail.
        replaced.emplace_back(nullptr);
        std::unique_ptr<PSParseNode> identifier(new PSIdentifierParseNode(text));
        parent->SetChild(index, identifier.release());
        replaced.back().reset(node);
    }
    else if (node->GetDataType() == PS_DT_IDENTIFIER)
    {
        // The node belongs to the clone, so the caller's filter keeps its own text for the next
        // table.
        node->SetString(text);
    }
    else
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
}

} // namespace SQLEngine
} // namespace Orvex
