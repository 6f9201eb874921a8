#pragma once

#include "ImpalaODBC/ImpalaExecutionContext.h"

#include <string>

namespace Orvex {
namespace Support {
class CriticalSection;
}

namespace ImpalaODBC {

class ImpalaClient;

// Holds the client lock and keeps the session in another schema for its scope; on
// every way out it switches back to the client's current schema.
class AutoRevertSchema
{
public:
    // Takes the lock and switches; when the switch fails the lock is released and the
    // error propagates.
    AutoRevertSchema(ImpalaClient& in_client, Support::CriticalSection& in_lock, const std::string& in_schema);

    ~AutoRevertSchema();

    AutoRevertSchema(const AutoRevertSchema&) = delete;
    AutoRevertSchema& operator=(const AutoRevertSchema&) = delete;

private:
    ImpalaClient& m_client;
    Support::CriticalSection& m_lock;
    ImpalaExecutionContext m_context;
};

} // namespace ImpalaODBC
} // namespace Orvex
