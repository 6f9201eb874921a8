/*
 * Turns an execution tree into indented text, one line per node, either in the log or as a string.
 * Both dumps are driven by an ETTreeWalker; the log dump sends each node to a visitor, which
 * writes it back to this log as a debug line.
 */
#include "SQLEngine/ETree/ETTreeLog.h"

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETTreeLogVisitor.h"
#include "SQLEngine/ETree/ETTreeWalker.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

ETTreeLog::ETTreeLog(const Support::orvex_wstring& fileName) : DSI::DSILog(fileName)
{
    SetLogLevel(Support::LOG_TRACE);
    SetLogNamespace("Orvex::SQLEngine");
}

void ETTreeLog::FormatLogLine(Support::LogLevel level, const char* logNamespace, const char* className,
    const char* functionName, const char* format, std::string& line)
{
    if (Support::LOG_DEBUG != level)
    {
        DSI::DSILog::FormatLogLine(level, logNamespace, className, functionName, format, line);
        return;
    }
    // No arguments arrive here, so a placeholder such as "%s" stays in the line as it is.
    line += format;
    line += '\n';
}

void ETTreeLog::DumpToLog(ETNode* root)
{
    ETTreeLogVisitor visitor(*this);
    ETTreeWalker walker(root);
    while (walker.HasMore())
    {
        // The level is read before GetNext, which advances the walker: afterwards it would be the
        // following node's level, and after the last node the call would throw.
        visitor.SetCurLevel(walker.GetNextLevel());
        walker.GetNext()->AcceptVisitor(&visitor);
    }
}

Support::orvex_wstring ETTreeLog::DumpToString(ETNode* root)
{
    // A walker cannot be rewound, so one walk counts the lines for the reservation and a second
    // one builds them.
    std::size_t count = 0;
    for (ETTreeWalker counter(root); counter.HasMore(); counter.GetNext())
    {
        ++count;
    }
    std::vector<Support::orvex_wstring> lines;
    lines.reserve(count);
    ETTreeWalker walker(root);
    while (walker.HasMore())
    {
        Support::orvex_wstring line;
        for (unsigned int level = walker.GetNextLevel(); level > 0; --level)
        {
            line += Support::orvex_wstring("    ");
        }
        line += walker.GetNext()->GetLogString();
        lines.push_back(line);
    }
    Support::orvex_wstring text;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (0 != i)
        {
            text += Support::orvex_wstring("\n");
        }
        text += lines[i];
    }
    return text;
}

} // namespace SQLEngine
} // namespace Orvex
