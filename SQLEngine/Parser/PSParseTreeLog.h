#pragma once

#include "DSI/DSILog.h"

namespace Orvex {
namespace SQLEngine {

class PSParseNode;

// Writes a parse tree into its trace file, one indented line per node.
class PSParseTreeLog : public DSI::DSILog
{
public:
    // The file in the log directory of the settings.
    explicit PSParseTreeLog(const Support::orvex_wstring& fileName);
    // The file at the given path.
    explicit PSParseTreeLog(const std::string& filePath);

    // Debug lines are the text alone; every other level has the usual form.
    void FormatLogLine(Support::LogLevel level,
        const char* logNamespace,
        const char* className,
        const char* functionName,
        const char* format,
        std::string& line) override;

    virtual void DumpParseTreeToLog(PSParseNode* top);
};

} // namespace SQLEngine
} // namespace Orvex
