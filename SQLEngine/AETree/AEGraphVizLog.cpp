/*
 * Writes a tree as one GraphViz digraph: the header line, then whatever the visitor emits for each
 * walked node, then the closing brace. The visitor holds a reference to this log and writes back
 * through LogLine, so its lines land between the braces in walk order.
 */
#include "SQLEngine/AETree/AEGraphVizLog.h"

#include "SQLEngine/AETree/AEGraphVizLogVisitor.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex {
namespace SQLEngine {

namespace {

Support::orvex_wstring LogDirectoryPath(const Support::orvex_wstring& fileName)
{
    // The configured directory with its slash, or "./".
    return Support::orvex_wstring(Support::OrvexSettingReader::GetLogPath()) + fileName;
}

} // namespace

AEGraphVizLog::AEGraphVizLog(const Support::orvex_wstring& fileName)
    : m_file(LogDirectoryPath(fileName), Support::OPEN_WRITE)
{
}

void AEGraphVizLog::DumpToLog(AENode* root)
{
    LogLine("digraph query {");
    AEGraphVizLogVisitor visitor(*this);
    AETreeWalker walker(root);
    while (walker.HasMore())
    {
        walker.GetNext()->AcceptVisitor(visitor);
    }
    LogLine("}");
}

void AEGraphVizLog::LogLine(const std::string& line)
{
    m_file.WriteLine(line);
}

} // namespace SQLEngine
} // namespace Orvex
