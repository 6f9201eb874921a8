/*
 * Dumps a parse tree by walking it in pre-order and letting a PSParseTreeLogVisitor write a debug
 * line for each node, which FormatLogLine leaves without the usual prefix so that the indentation
 * shows the tree's shape.
 */
#include "SQLEngine/Parser/PSParseTreeLog.h"

#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* LOG_NAMESPACE = "Orvex::SQLEngine";
}

PSParseTreeLog::PSParseTreeLog(const Support::orvex_wstring& fileName) : DSILog(fileName)
{
    // Its own lines are never filtered out.
    SetLogLevel(Support::LOG_TRACE);
    SetLogNamespace(LOG_NAMESPACE);
}

PSParseTreeLog::PSParseTreeLog(const std::string& filePath) : DSILog(filePath, Support::LOG_TRACE, LOG_NAMESPACE)
{
}

void PSParseTreeLog::FormatLogLine(Support::LogLevel level,
    const char* logNamespace,
    const char* className,
    const char* functionName,
    const char* format,
    std::string& line)
{
    if (Support::LOG_DEBUG != level)
    {
        DSILog::FormatLogLine(level, logNamespace, className, functionName, format, line);
        return;
    }
    line += format;
    line += '\n';
}

void PSParseTreeLog::DumpParseTreeToLog(PSParseNode* top)
{
    // A new visitor for each dump starts the indentation at depth 0.
    PSParseTreeLogVisitor visitor(this);
    std::vector<PSParseNode*> pending{top};
    while (!pending.empty())
    {
        PSParseNode* node = pending.back();
        pending.pop_back();
        node->AcceptVisitor(visitor);
        // The visitor uses the same test to decide whether children follow; if the two differed,
        // the indentation would drift.
        if (PS_DT_NON_TERMINAL == node->GetDataType())
        {
            // Pushed last to first, so that the first child is popped next: for children B and C,
            // C goes in before B and B is written first.
            for (unsigned i = node->GetChildCount(); i > 0; --i)
            {
                pending.push_back(node->GetChild(i - 1));
            }
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
