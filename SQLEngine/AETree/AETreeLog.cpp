/*
 * Writes algebraic trees as indented text for tracing. A dump walks the tree with AETreeWalker and
 * hands an AETreeLogVisitor to each node; the visitor logs its lines back through this log.
 * DumpAtPoint chooses the outputs from the trace mask and creates a log object for each.
 */
#include "SQLEngine/AETree/AETreeLog.h"

#include "SQLEngine/AETree/AEGraphVizLog.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeDumpPoint.h"
#include "SQLEngine/AETree/AETreeLogVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"

namespace Orvex {
namespace SQLEngine {

AETreeLog::AETreeLog(const Support::orvex_wstring& fileName) : DSI::DSILog(fileName)
{
    SetLogLevel(Support::LOG_TRACE);
    SetLogNamespace("Orvex::SQLEngine");
}

void AETreeLog::FormatLogLine(Support::LogLevel level, const char* logNamespace, const char* className,
    const char* functionName, const char* format, std::string& line)
{
    // Node lines come in at debug level and stay bare, while the header, logged at trace level,
    // keeps the base layout.
    if (level != Support::LOG_DEBUG)
    {
        DSI::DSILog::FormatLogLine(level, logNamespace, className, functionName, format, line);
        return;
    }
    line += format;
    line += '\n';
}

void AETreeLog::DumpToLog(AENode* root)
{
    AETreeLogVisitor visitor(*this);
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        // The level must be read before GetNext, which advances the walker; afterwards it would be
        // the depth of the following node.
        visitor.SetCurLevel(walker.GetNextLevel());
        walker.GetNext()->AcceptVisitor(visitor);
    }
}

void AETreeLog::DumpAtPoint(AENode* root, std::uint32_t traceMask, const AETreeDumpPoint& point,
    const char* className, const char* functionName)
{
    if (0 == (traceMask & point.m_textBit))
    {
        return;
    }
    {
        AETreeLog log(Support::orvex_wstring("AETree.log"));
        const std::string header = std::string(point.m_name) + " " + std::string(58, '=');
        log.LogTrace("Orvex::SQLEngine", className, functionName, "%s", header.c_str());
        log.DumpToLog(root);
    }
    if (traceMask & AE_TREE_DUMP_GRAPH_BIT)
    {
        AEGraphVizLog graph{Support::orvex_wstring(point.m_graphFile)};
        graph.DumpToLog(root);
    }
}

} // namespace SQLEngine
} // namespace Orvex
