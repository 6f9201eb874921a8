/*
 * Turns a pre-order sequence of nodes into indented log lines without being told any node's depth.
 * The visit methods all lead to WriteLogString, which writes the line at the current depth and
 * then lets AdjustIndentWidth work out the depth of the next node from the child count and a stack
 * of depths to return to.
 */
#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

PSParseTreeLogVisitor::PSParseTreeLogVisitor(PSParseTreeLog* log) : m_log(log), m_indent(0)
{
    // The depth to return to after the last leaf of the tree.
    m_indentStack.push(0);
}

void PSParseTreeLogVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitNullParseNode(PSNullParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitFlagParseNode(PSFlagParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitParameterParseNode(PSParameterParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitLiteralParseNode(PSLiteralParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::VisitScalarFnParseNode(PSScalarFnParseNode* node)
{
    WriteLogString(node);
}

void PSParseTreeLogVisitor::WriteLogString(PSParseNode* node)
{
    const std::string line = std::string(4 * static_cast<std::size_t>(m_indent), ' ') + node->GetLogString().GetAsUTF8();
    // The text goes through "%s" because a percent sign in a node's own text would otherwise be
    // read as a format.
    m_log->LogDebug("Orvex::SQLEngine", "PSParseTreeLogVisitor", "WriteLogString", "%s", line.c_str());
    AdjustIndentWidth(node);
}

// For a root with leaves A and B, the root is written at 0, sets the depth to 1 and pushes one 1.
// A is written at 1 and pops that 1 for B; B is written at 1 and pops the initial 0.
void PSParseTreeLogVisitor::AdjustIndentWidth(PSParseNode* node)
{
    const unsigned children = PS_DT_NON_TERMINAL == node->GetDataType() ? node->GetChildCount() : 0;
    if (children > 0)
    {
        ++m_indent;
        // Starts at 1 because the first child comes next and uses m_indent directly; only its
        // later siblings need a stored depth.
        for (unsigned i = 1; i < children; ++i)
        {
            m_indentStack.push(m_indent);
        }
        return;
    }
    // A non-terminal without children also ends here: no child follows to pop the entry for it.
    if (!m_indentStack.empty())
    {
        m_indent = m_indentStack.top();
        m_indentStack.pop();
    }
}

} // namespace SQLEngine
} // namespace Orvex
