/*
 * Writes each call as one escaped line to a list in memory and, when a file is open, to that file,
 * under one mutex that keeps both in the same order.
 */
#include "TestServer/CallLog.h"

namespace Orvex
{
namespace TestServer
{

CallLog::CallLog(const std::string& path)
{
    if (!path.empty())
    {
        m_file.open(path, std::ios::out | std::ios::trunc);
    }
}

void CallLog::Record(const std::string& call, const std::string& details)
{
    std::string line = call;
    if (!details.empty())
    {
        line += '\t';
        for (char c : details)
        {
            // Backslashes are doubled too, so a real newline and a typed \n stay distinct.
            if (c == '\n')
                line += "\\n";
            else if (c == '\\')
                line += "\\\\";
            else
                line += c;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(line);
    if (m_file.is_open())
    {
        // std::endl flushes, so the line leaves the stream's buffer at once.
        m_file << line << std::endl;
    }
}

std::vector<std::string> CallLog::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
}

} // namespace TestServer
} // namespace Orvex
