#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace Orvex
{
namespace TestServer
{

// The calls and statements the server received, in order: one line each,
// the call name, a tab, and its details (newlines in statements as "\n").
class CallLog
{
public:
    // An empty path keeps the log in memory only.
    explicit CallLog(const std::string& path);

    void Record(const std::string& call, const std::string& details = "");
    std::vector<std::string> Entries() const;

private:
    mutable std::mutex m_mutex;
    std::ofstream m_file;
    std::vector<std::string> m_entries;
};

} // namespace TestServer
} // namespace Orvex
