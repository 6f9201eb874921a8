#pragma once

#include "Support/AutoPtr.h"
#include "Support/Security/GSSAPIWrapper.h"

namespace Orvex {
namespace Support {

class ICredentialFactory;
class ILogger;

// The process's integrated security: it owns the GSS-API loader and makes
// credential factories over it. The ODBC layer installs one instance in
// SingletonWrapperT<OrvexSecurity> at start-up and deletes it at unload.
class OrvexSecurity
{
public:
    // The library is not loaded until a credential operation needs it.
    OrvexSecurity();

    // Unloads the library.
    ~OrvexSecurity();

    OrvexSecurity(const OrvexSecurity&) = delete;
    OrvexSecurity& operator=(const OrvexSecurity&) = delete;

    // A new factory logging through the logger (not owned; it must outlive
    // the factory), owned by the caller.
    AutoPtr<ICredentialFactory> CreateCredentialFactory(ILogger* in_log);

    // Unloads the library until it is next needed; only while no credential
    // object exists (the last ODBC environment has been freed).
    void UnloadAPI();

private:
    GSSAPIWrapper m_gssapi;
};

} // namespace Support
} // namespace Orvex
