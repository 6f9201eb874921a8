#pragma once

#include <string>

namespace Orvex
{
namespace TestServer
{

// A HiveServer2 call the server answered with an error (status or ERROR_STATE).
class ClientError
{
public:
    ClientError(std::string call, std::string message)
        : m_call(std::move(call)), m_message(std::move(message))
    {
    }

    const std::string& Call() const { return m_call; }
    const std::string& Message() const { return m_message; }

private:
    std::string m_call;
    std::string m_message;
};

} // namespace TestServer
} // namespace Orvex
