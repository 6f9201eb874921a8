#pragma once

#include "DSI/DSILog.h"

namespace Orvex {
namespace SQLEngine {

class AENode;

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
};

} // namespace SQLEngine
} // namespace Orvex
