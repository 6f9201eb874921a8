#pragma once

#include <string>

namespace Orvex
{
namespace TestServer
{

// A statement the server refuses. Analysis errors are answered with an error
// status; runtime errors move the operation to ERROR_STATE, and the text is
// then read with GetLog.
class StatementError
{
public:
    enum class Kind
    {
        Analysis,
        Runtime
    };

    StatementError(Kind kind, std::string message) : m_kind(kind), m_message(std::move(message)) {}

    Kind GetKind() const { return m_kind; }
    const std::string& Message() const { return m_message; }

private:
    Kind m_kind;
    std::string m_message;
};

} // namespace TestServer
} // namespace Orvex
