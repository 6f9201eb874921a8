#pragma once
// A throwaway Kerberos realm ORVEX.TEST with its own KDC on loopback, made by
// TestServer/make-test-realm.sh, for the tests of one suite.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Orvex::Test {

class KerberosTestRealm
{
public:
    // The port is only chosen here and bound later by the KDC, so another
    // process may take it in between: a failed attempt is retried once on a
    // new port, in a new directory.
    explicit KerberosTestRealm(const std::string& in_script)
    {
        for (int attempt = 1; attempt <= 2 && !m_ready; ++attempt)
        {
            char pattern[] = "/tmp/orvex-krb5-XXXXXX";
            if (nullptr == mkdtemp(pattern))
            {
                m_failure += "no temporary directory; ";
                continue;
            }
            m_dir = pattern;
            const int port = FreeLoopbackPort();
            const std::string log = m_dir + "/realm.log";
            const std::string command =
                "bash '" + in_script + "' '" + m_dir + "' " + std::to_string(port) + " >'" + log + "' 2>&1";
            m_ready = (0 == std::system(command.c_str()));
            if (!m_ready)
            {
                std::ifstream in(log);
                m_failure += "attempt " + std::to_string(attempt) + " on port " + std::to_string(port) + ": " +
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "; ";
                Remove();
            }
        }
    }

    ~KerberosTestRealm() { Remove(); }

    KerberosTestRealm(const KerberosTestRealm&) = delete;
    KerberosTestRealm& operator=(const KerberosTestRealm&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Directory() const { return m_dir; }
    // Why no realm could be made: the script's output of each attempt.
    const std::string& Failure() const { return m_failure; }

    // Points the Kerberos library of this process at the realm's files.
    void ExportEnvironment() const
    {
        setenv("KRB5_CONFIG", (m_dir + "/krb5.conf").c_str(), 1);
        setenv("KRB5_KDC_PROFILE", (m_dir + "/kdc.conf").c_str(), 1);
        setenv("KRB5_KTNAME", (m_dir + "/server.keytab").c_str(), 1);
        setenv("KRB5CCNAME", ("FILE:" + m_dir + "/ccache").c_str(), 1);
    }

private:
    static int FreeLoopbackPort()
    {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        int port = 0;
        if (0 == bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) &&
            0 == getsockname(s, reinterpret_cast<sockaddr*>(&address), &length))
        {
            port = ntohs(address.sin_port);
        }
        close(s);
        return port;
    }

    // Stops the KDC and removes the directory.
    void Remove()
    {
        if (m_dir.empty())
        {
            return;
        }
        std::ifstream pidFile(m_dir + "/kdc.pid");
        pid_t kdc = 0;
        if (pidFile >> kdc && kdc > 0)
        {
            kill(kdc, SIGTERM);
        }
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        if (!m_ready)
        {
            m_dir.clear();
        }
    }

    std::string m_dir;
    std::string m_failure;
    bool m_ready = false;
};

} // namespace Orvex::Test
