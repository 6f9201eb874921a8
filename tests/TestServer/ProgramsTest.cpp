#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace
{

// Every wait has a deadline, so that a stuck server fails its test instead
// of hanging the whole test program.
constexpr std::chrono::seconds DEADLINE{30};

// Waits for the process to end; false (status untouched) at the deadline.
bool WaitForExit(pid_t pid, int& status, std::chrono::seconds limit = DEADLINE)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        if (waitpid(pid, &status, WNOHANG) == pid)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// hs2server as a child process; killed and reaped however the test ends.
class ServerProcess
{
public:
    ServerProcess(const std::string& dir, const std::vector<std::string>& extraArgs = {}) : m_portFile(dir + "/port")
    {
        std::vector<std::string> args = {"hs2server", "--port", "0", "--port-file", m_portFile, "--data", ORVEX_SAMPLE_DATA};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (std::string& arg : args)
        {
            argv.push_back(&arg[0]);
        }
        argv.push_back(nullptr);
        m_pid = fork();
        if (m_pid == 0)
        {
            execv(ORVEX_HS2SERVER_PATH, argv.data());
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

    // Waits for the port file the server writes once it listens; 0 if it
    // exited first or did not listen by the deadline.
    int Port()
    {
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (std::chrono::steady_clock::now() < deadline)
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
        ADD_FAILURE() << "the server did not listen within " << DEADLINE.count() << " s";
        return 0;
    }

    // Sends SIGTERM and returns the exit status; -1 when the server did not
    // end by the deadline (it is then killed).
    int Terminate()
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        if (!WaitForExit(m_pid, status))
        {
            ADD_FAILURE() << "the server did not stop on SIGTERM within " << DEADLINE.count() << " s";
            return -1;
        }
        m_pid = 0;
        return status;
    }

private:
    std::string m_portFile;
    pid_t m_pid = -1;
};

// The output of a command, which is stopped at the deadline.
std::string Output(const std::string& command)
{
    std::string output;
    FILE* pipe = popen(("timeout " + std::to_string(DEADLINE.count()) + " " + command).c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    {
        output.append(buffer, n);
    }
    pclose(pipe);
    return output;
}

std::string TemporaryDirectory()
{
    char pattern[] = "/tmp/orvex-hs2-XXXXXX";
    return (mkdtemp(pattern) != nullptr) ? std::string(pattern) : std::string();
}

TEST(Programs, ServerOnAFreePortAnsweringTheClientToolThenStoppingOnSigterm)
{
    const std::string dir = TemporaryDirectory();
    ASSERT_FALSE(dir.empty());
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
    const std::string dir = TemporaryDirectory();
    ASSERT_FALSE(dir.empty());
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
        const auto deadline = std::chrono::steady_clock::now() + DEADLINE;
        while (!std::ifstream(dir + "/port").good())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                _exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _exit(0);
    }
    int status = 0;
    const bool parentEnded = WaitForExit(parent, status);
    pid_t server = 0;
    std::ifstream(pidFile) >> server;
    if (!parentEnded)
    {
        kill(parent, SIGKILL);
        waitpid(parent, nullptr, 0);
    }
    ASSERT_TRUE(parentEnded) << "the server's parent did not end";
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(0, WEXITSTATUS(status)) << "the server did not listen within the deadline";
    ASSERT_GT(server, 0);
    // The parent's end sends the server SIGTERM, and it exits cleanly.
    const bool serverEnded = WaitForExit(server, status);
    if (!serverEnded)
    {
        kill(server, SIGKILL);
        waitpid(server, nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_TRUE(serverEnded) << "the orphaned server did not stop";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

// Every call of a server started with --delay-ms waits that long first, so a
// session of the client tool takes at least the delay.
TEST(Programs, DelayFlagDelaysTheCalls)
{
    const std::string dir = TemporaryDirectory();
    ASSERT_FALSE(dir.empty());
    {
        const int delayMs = 400;
        ServerProcess server(dir, {"--delay-ms", std::to_string(delayMs)});
        const int port = server.Port();
        ASSERT_GT(port, 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(Output(std::string(ORVEX_HS2_PATH) + " --port " + std::to_string(port) + " -e 'USE sales'"), "OK\n");
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_GE(elapsed, std::chrono::milliseconds(delayMs));
        EXPECT_EQ(server.Terminate(), 0);
    }
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

} // namespace
