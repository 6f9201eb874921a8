#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// hs2server as a child process; killed and reaped however the test ends.
class ServerProcess
{
public:
    explicit ServerProcess(const std::string& dir) : m_portFile(dir + "/port")
    {
        m_pid = fork();
        if (m_pid == 0)
        {
            execl(ORVEX_HS2SERVER_PATH, "hs2server", "--port", "0", "--port-file", m_portFile.c_str(),
                  "--data", ORVEX_SAMPLE_DATA, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~ServerProcess()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // Waits for the port file the server writes once it listens; 0 if it exited first.
    int Port()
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
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // Sends SIGTERM and returns the exit status.
    int Terminate()
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = 0;
        return status;
    }

private:
    std::string m_portFile;
    pid_t m_pid = -1;
};

std::string Output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    {
        output.append(buffer, n);
    }
    pclose(pipe);
    return output;
}

TEST(Programs, ServerOnAFreePortAnsweringTheClientToolThenStoppingOnSigterm)
{
    char pattern[] = "/tmp/orvex-hs2-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    {
        ServerProcess server(dir);
        const int port = server.Port();
        ASSERT_GT(port, 0);
        EXPECT_EQ(Output(std::string(ORVEX_HS2_PATH) + " --port " + std::to_string(port) +
                         " -e 'USE sales' -e 'SELECT id, name FROM customers WHERE id <= 2 ORDER BY id'"),
                  "OK\nid\tname\n1\tAda Lovelace\n2\tÉmile Zola\n(2 rows)\n");
        const int status = server.Terminate();
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

TEST(Programs, ServerEndsWhenItsParentEnds)
{
    char pattern[] = "/tmp/orvex-hs2-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string pidFile = dir + "/server.pid";
    // The orphaned server is handed to this process, which can then reap it.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t parent = fork();
    if (parent == 0)
    {
        // The server's parent: starts it, waits until it listens, and ends.
        const pid_t server = fork();
        if (server == 0)
        {
            execl(ORVEX_HS2SERVER_PATH, "hs2server", "--port", "0", "--port-file", (dir + "/port").c_str(),
                  "--data", ORVEX_SAMPLE_DATA, static_cast<char*>(nullptr));
            _exit(127);
        }
        std::ofstream(pidFile) << server << "\n";
        while (!std::ifstream(dir + "/port").good())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _exit(0);
    }
    int status = 0;
    waitpid(parent, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    pid_t server = 0;
    std::ifstream(pidFile) >> server;
    ASSERT_GT(server, 0);
    // The parent's end sends the server SIGTERM, and it exits cleanly.
    ASSERT_EQ(waitpid(server, &status, 0), server);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

} // namespace
