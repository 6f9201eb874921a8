#pragma once

#include "Support/TextFile.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

class AENode;

// A GraphViz description of an algebraic tree's parent-child edges, written anew to a file in the
// log directory.
class AEGraphVizLog
{
public:
    // Throws the file's "CannotOpenFile" error when it cannot be written.
    explicit AEGraphVizLog(const Support::orvex_wstring& fileName);

    void DumpToLog(AENode* root);
    void LogLine(const std::string& line);

private:
    Support::TextFile m_file;
};

} // namespace SQLEngine
} // namespace Orvex
