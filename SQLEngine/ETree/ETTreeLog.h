#pragma once

#include "DSI/DSILog.h"

namespace Orvex {
namespace SQLEngine {

class ETNode;

// The text dump of execution trees: every line is written whatever the driver's level, and debug
// lines carry nothing but the indented node text.
class ETTreeLog : public DSI::DSILog
{
public:
    explicit ETTreeLog(const Support::orvex_wstring& fileName);

    void FormatLogLine(Support::LogLevel level, const char* logNamespace, const char* className,
        const char* functionName, const char* format, std::string& line) override;

    // One line per node in pre-order, indented four blanks per level.
    virtual void DumpToLog(ETNode* root);

    // The same lines joined by line feeds, without one after the last.
    static Support::orvex_wstring DumpToString(ETNode* root);
};

} // namespace SQLEngine
} // namespace Orvex
