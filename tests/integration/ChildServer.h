#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Orvex::IntegrationTest {

// hs2server as a child process on a free loopback port, with its call log in a file
// of its own; killed and reaped however the test ends.
class ChildServer
{
public:
    explicit ChildServer(const std::vector<std::string>& in_options = {})
    {
        char pattern[] = "/tmp/orvex-driver-it-XXXXXX";
        m_directory = mkdtemp(pattern);
        m_portFile = m_directory + "/port";
        m_callLog = m_directory + "/calls";
        std::vector<std::string> arguments{ "hs2server", "--port", "0", "--port-file", m_portFile, "--call-log",
            m_callLog, "--data", ORVEX_SAMPLE_DATA };
        arguments.insert(arguments.end(), in_options.begin(), in_options.end());
        std::fflush(nullptr);
        m_pid = fork();
        if (0 == m_pid)
        {
            std::vector<char*> argv;
            for (std::string& argument : arguments)
            {
                argv.push_back(&argument[0]);
            }
            argv.push_back(nullptr);
            // The server announces its port on standard output; the port file is enough.
            if (FILE* quiet = std::freopen("/dev/null", "w", stdout))
            {
                (void)quiet;
            }
            execv(ORVEX_HS2SERVER_PATH, argv.data());
            _exit(127);
        }
        m_port = WaitForPort();
    }

    ~ChildServer()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        std::remove(m_portFile.c_str());
        std::remove(m_callLog.c_str());
        rmdir(m_directory.c_str());
    }

    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    int Port() const { return m_port; }

    // Every call and statement the server received so far, one line each.
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_callLog);
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(line);
        }
        return lines;
    }

private:
    int WaitForPort()
    {
        for (;;)
        {
            std::ifstream in(m_portFile);
            int port = 0;
            if (in >> port)
            {
                return port;
            }
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            {
                m_pid = 0;
                ADD_FAILURE() << "hs2server exited before it listened";
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string m_directory;
    std::string m_portFile;
    std::string m_callLog;
    pid_t m_pid = -1;
    int m_port = 0;
};

// The lines from the first one equal to in_first on; empty when there is none.
inline std::vector<std::string> From(const std::vector<std::string>& in_lines, const std::string& in_first)
{
    for (std::size_t i = 0; i < in_lines.size(); ++i)
    {
        if (in_lines[i] == in_first)
        {
            return std::vector<std::string>(in_lines.begin() + static_cast<std::ptrdiff_t>(i), in_lines.end());
        }
    }
    return {};
}

inline std::size_t Count(const std::vector<std::string>& in_lines, const std::string& in_line)
{
    std::size_t count = 0;
    for (const std::string& line : in_lines)
    {
        count += (line == in_line) ? 1 : 0;
    }
    return count;
}

} // namespace Orvex::IntegrationTest
