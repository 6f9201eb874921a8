#include "integration/DriverTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>

namespace Orvex::IntegrationTest {
namespace {

void PutInt32(std::string& io_bytes, std::uint32_t in_value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        io_bytes += static_cast<char>((in_value >> shift) & 0xFF);
    }
}

void PutField(std::string& io_bytes, char in_type, std::uint16_t in_id)
{
    io_bytes += in_type;
    io_bytes += static_cast<char>(in_id >> 8);
    io_bytes += static_cast<char>(in_id & 0xFF);
}

// A peer that answers the first call with the start of an OpenSession reply whose
// status text claims in_length bytes, and then sends nothing more.
class HostilePeer
{
public:
    explicit HostilePeer(std::uint32_t in_length)
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listener, 1);
        socklen_t size = sizeof(address);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);

        std::string reply;
        PutInt32(reply, 0x80010002u);  // strict binary protocol, a reply
        PutInt32(reply, 11);
        reply += "OpenSession";
        PutInt32(reply, 0);            // sequence id
        PutField(reply, 12, 0);        // the result's success: TOpenSessionResp
        PutField(reply, 12, 1);        // its status: TStatus
        PutField(reply, 11, 3);        // sqlState, a string of the claimed length
        PutInt32(reply, in_length);
        m_thread = std::thread([this, reply] {
            const int connection = accept(m_listener, nullptr, nullptr);
            char request[4096];
            (void)recv(connection, request, sizeof(request), 0);
            (void)send(connection, reply.data(), reply.size(), 0);
            // Hold the connection until the client gives up on it.
            while (recv(connection, request, sizeof(request), 0) > 0)
            {
            }
            close(connection);
        });
    }

    ~HostilePeer()
    {
        m_thread.join();
        close(m_listener);
    }

    int Port() const { return m_port; }

private:
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

// A length the peer names is checked before anything is allocated for it: the client
// refuses an 80 MiB status text at once instead of allocating and waiting for it.
TEST(PeerLimitsTest, OversizedStringIsRefusedBeforeItIsRead)
{
    EnsureSingletons();
    HostilePeer peer(80u * 1024 * 1024);
    ImpalaODBC::Test::ImpalaObjects objects;
    const std::vector<std::string> error = ErrorKeyOf([&] {
        objects.m_connection.Connect(ImpalaODBC::Test::Settings(
            { { L"Host", L"127.0.0.1" }, { L"Port", std::to_wstring(peer.Port()) } }));
    });
    ASSERT_EQ(2u, error.size());
    EXPECT_EQ("ImpalaThriftError", error[0]);
    EXPECT_NE(std::string::npos, error[1].find("size limit")) << error[1];
    EXPECT_FALSE(objects.m_connection.IsConnected());
}

} // namespace
} // namespace Orvex::IntegrationTest
