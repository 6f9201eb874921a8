/*
 * Implements the inner nodes of the parse tree, whose log name and SQL text depend only on their
 * type. Both texts come from one name table, turned at start-up into two maps that the constructor
 * searches. Children are plain pointers that a node never frees, so copying is the delicate part:
 * a clone makes new nodes for the whole subtree, and whoever asked for it must free or hand over
 * each of them.
 */
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSNonTerminalNameTable.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/ErrorException.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE = "PSNonTerminalParseNode";

// The field is a pointer to member that picks which text of a row goes into the map. If a type had
// two rows, emplace would keep the first.
template <typename Field>
PSNonTerminalParseNode::TypeTextMap MakeMap(Field field)
{
    PSNonTerminalParseNode::TypeTextMap map;
    for (const PSNonTerminalNameRow& row : PS_NON_TERMINAL_NAME_TABLE)
    {
        map.emplace(row.m_type, Support::ErrorException::AsciiKey(row.*field));
    }
    return map;
}

// A type without a row in the table throws, so no node of such a type can be constructed.
const Support::orvex_wstring& Lookup(const PSNonTerminalParseNode::TypeTextMap& map, PSNonTerminalType type)
{
    const auto found = map.find(type);
    if (map.end() == found)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    return found->second;
}

// A clone owns its whole subtree until it is handed over, so a copy that fails
// half-way frees every node it has made.
void DeleteClonedSubtree(PSParseNode* node)
{
    if (nullptr == node)
    {
        return;
    }
    // Children go first, because deleting a node frees only that node and would lose the pointers
    // to them.
    for (unsigned i = 0; i < node->GetChildCount(); ++i)
    {
        DeleteClonedSubtree(node->GetChild(i));
    }
    delete node;
}

} // namespace

// Filled by dynamic initialisation, so no static initialiser in another source file may construct
// a node: it could run while the maps are still empty.
const PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::s_typesToStringMap =
    PSNonTerminalParseNode::InitTypesToStringsMap();
const PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::s_typesToSQLMap =
    PSNonTerminalParseNode::InitTypesToSQLMap();

PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::InitTypesToStringsMap()
{
    return MakeMap(&PSNonTerminalNameRow::m_logName);
}

PSNonTerminalParseNode::TypeTextMap PSNonTerminalParseNode::InitTypesToSQLMap()
{
    return MakeMap(&PSNonTerminalNameRow::m_sqlText);
}

PSNonTerminalParseNode::PSNonTerminalParseNode(PSNonTerminalType type)
    : m_type(type), m_logName(Lookup(s_typesToStringMap, type)), m_sqlText(Lookup(s_typesToSQLMap, type))
{
}

PSNonTerminalParseNode::PSNonTerminalParseNode(const PSNonTerminalParseNode& other)
    : PSParseNode(other), m_type(other.m_type), m_logName(other.m_logName), m_sqlText(other.m_sqlText)
{
    // With the room reserved, push_back below cannot throw. That matters because the unique_ptr
    // would free only the top node of a cloned subtree.
    m_children.reserve(other.m_children.size());
    try
    {
        for (const PSParseNode* child : other.m_children)
        {
            // SetChild may have stored a null child, which stays null in the copy.
            std::unique_ptr<PSParseNode> copy(nullptr == child ? nullptr : child->Clone());
            m_children.push_back(copy.get());
            copy.release();
        }
    }
    catch (...)
    {
        // The destructor does not run for a half-built object, and it would not free children
        // anyway.
        for (PSParseNode* copy : m_children)
        {
            DeleteClonedSubtree(copy);
        }
        throw;
    }
}

void PSNonTerminalParseNode::AcceptVisitor(IParseTreeVisitor& visitor)
{
    visitor.VisitNonTerminalParseNode(this);
}

PSParseNode* PSNonTerminalParseNode::AddChild(PSParseNode* child)
{
    if (nullptr == child)
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    m_children.push_back(child);
    return this;
}

PSParseNode* PSNonTerminalParseNode::GetChild(unsigned index)
{
    if (index >= m_children.size())
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    return m_children[index];
}

// Accepts null, unlike AddChild, and returns the new child rather than this node. The child it
// displaces is not freed; that is left to its owner.
PSParseNode* PSNonTerminalParseNode::SetChild(unsigned index, PSParseNode* child)
{
    if (index >= m_children.size())
    {
        SE_THROW_INVALID_ARG(SOURCE);
    }
    m_children[index] = child;
    return child;
}

PSParseNode* PSNonTerminalParseNode::Clone() const
{
    return new PSNonTerminalParseNode(*this);
}

} // namespace SQLEngine
} // namespace Orvex
