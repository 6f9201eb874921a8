#pragma once

#include "DSI/DSILog.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class AENode;
struct AETreeDumpPoint;

// The text dump of algebraic trees: every line is written whatever the driver's level and namespace
// filter, and debug lines carry nothing but the indented node text.
class AETreeLog : public DSI::DSILog
{
public:
    explicit AETreeLog(const Support::orvex_wstring& fileName);

    void FormatLogLine(Support::LogLevel level, const char* logNamespace, const char* className,
        const char* functionName, const char* format, std::string& line) override;

    // One line per node in pre-order, indented four blanks per level.
    virtual void DumpToLog(AENode* root);

    // What a dump point writes under the trace mask: when its bit is set, the header line (logged
    // for the caller's class and function) and the text dump to "AETree.log", then, when the graph
    // bit is set as well, the point's graph file. Nothing otherwise.
    static void DumpAtPoint(AENode* root, std::uint32_t traceMask, const AETreeDumpPoint& point,
        const char* className, const char* functionName);
};

} // namespace SQLEngine
} // namespace Orvex
