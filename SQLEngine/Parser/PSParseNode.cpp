/*
 * Supplies the base behaviour of parse tree nodes: an operation that a kind of node does not
 * override throws, so a caller must look at GetDataType before it asks for something
 * kind-specific. Child iteration works on every node, since the base reports no children.
 */
#include "SQLEngine/Parser/PSParseNode.h"

#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE = "PSParseNode";
}

PSParseNode* PSParseNode::AddChild(PSParseNode*)
{
    SE_THROW_INVALID_OPR("AddChild", SOURCE);
}

// Reports a bad argument, not a bad operation: with a child count of 0 no index is in range.
PSParseNode* PSParseNode::GetChild(unsigned)
{
    SE_THROW_INVALID_ARG(SOURCE);
}

PSParseNode* PSParseNode::SetChild(unsigned, PSParseNode*)
{
    SE_THROW_INVALID_OPR("SetChild", SOURCE);
}

PSParseNode* PSParseNode::TakeChild(unsigned)
{
    SE_THROW_INVALID_OPR("TakeChild", SOURCE);
}

PSFlagValue PSParseNode::GetFlagValue() const
{
    SE_THROW_INVALID_OPR("GetFlagValue", SOURCE);
}

PSIntervalDataType PSParseNode::GetIntervalDataType() const
{
    SE_THROW_INVALID_OPR("GetIntervalDataType", SOURCE);
}

PSLiteralType PSParseNode::GetLiteralType() const
{
    SE_THROW_INVALID_OPR("GetLiteralType", SOURCE);
}

PSNonTerminalType PSParseNode::GetNonTerminalType() const
{
    SE_THROW_INVALID_OPR("GetNonTerminalType", SOURCE);
}

PSNonTerminalParseNode* PSParseNode::GetAsNonTerminalParseNode()
{
    SE_THROW_INVALID_OPR("GetAsNonTerminalParseNode", SOURCE);
}

// The iterator keeps a pointer to this node and must not outlive it.
PSNodeIterator PSParseNode::GetChildren()
{
    return PSNodeIterator(this);
}

Support::orvex_wstring PSParseNode::LogLine(const char* prefix, const Support::orvex_wstring& text)
{
    return Support::orvex_wstring(prefix) + Support::orvex_wstring(": ") + text;
}

} // namespace SQLEngine
} // namespace Orvex
