#include "ImpalaODBC/AutoRevertSchema.h"

#include "ImpalaODBC/ImpalaClient.h"
#include "Support/CriticalSection.h"

namespace Orvex {
namespace ImpalaODBC {

AutoRevertSchema::AutoRevertSchema(ImpalaClient& in_client, Support::CriticalSection& in_lock, const std::string& in_schema) :
    m_client(in_client),
    m_lock(in_lock)
{
    m_lock.Enter();
    try
    {
        m_client.ExecuteStatementInternal(ImpalaClient::UseStatement(in_schema), m_context);
        m_client.CloseOperation(m_context);
    }
    catch (...)
    {
        m_lock.Leave();
        throw;
    }
}

AutoRevertSchema::~AutoRevertSchema()
{
    try
    {
        m_client.ExecuteStatementInternal(ImpalaClient::UseStatement(m_client.GetDefaultSchema()), m_context);
        m_client.CloseOperation(m_context);
    }
    catch (...)
    {
        // A destructor must not throw; the error that ended the scope is the caller's.
    }
    m_lock.Leave();
}

} // namespace ImpalaODBC
} // namespace Orvex
