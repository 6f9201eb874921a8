#include "SQLEngine/AETree/AETreeLog.h"

#include "SQLEngine/AETree/AENode.h"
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
        visitor.SetCurLevel(walker.GetNextLevel());
        walker.GetNext()->AcceptVisitor(visitor);
    }
}

} // namespace SQLEngine
} // namespace Orvex
