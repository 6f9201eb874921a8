#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"

#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AENodeIterator.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

// A log string inside a quoted GraphViz string: a literal's `"` or `\` would otherwise end it early.
std::string Quoted(const AENode* node)
{
    std::string text;
    for (char c : node->GetLogString().GetAsUTF8())
    {
        if (c == '"' || c == '\\')
        {
            text += '\\';
        }
        text += c;
    }
    return text;
}

// The address keeps nodes of equal texts apart.
std::string Id(const AENode* node)
{
    return "\"" + Quoted(node) + std::to_string(reinterpret_cast<std::uintptr_t>(node)) + "\"";
}

} // namespace

void AEGraphVizLogVisitor::DefaultVisit(AENode* node)
{
    std::string prefix;
    AENodeIterator children(node);
    while (children.HasMore())
    {
        AENode* child = children.GetNext();
        if (!child)
        {
            continue;
        }
        if (prefix.empty())
        {
            prefix = Id(node) + " -> ";
        }
        m_log.LogLine(prefix + Id(child));
        m_log.LogLine(Id(child) + "[label = \"" + Quoted(child) + "\"]");
    }
}

} // namespace SQLEngine
} // namespace Orvex
