#pragma once

#include "ThriftExtension/TSaslClientTransport.h"

#include <sasl/sasl.h>

#include <cstdlib>
#include <memory>

namespace Orvex
{
namespace Support
{
class ILogger;
}
namespace ThriftExtension
{

class TESettings;

// The plug-in option that asks for the case of an Active Directory user name,
// and its two answers.
constexpr const char* TE_SASL_ADUSERNAMECASE_KEY = "ADUserNameCase";
constexpr const char* TE_UCASE_UPN = "Upper";
constexpr const char* TE_LCASE_UPN = "Lower";

// The driver's SASL transport: GSSAPI (Kerberos) or PLAIN as the settings
// say, with the SASL library initialized once per process. The settings
// and the logger are read by the callbacks and must outlive the transport.
class TETSaslClientTransport : public TSaslClientTransport
{
public:
    TETSaslClientTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                           const TESettings& settings, Support::ILogger& logger);
    ~TETSaslClientTransport() override;

    // Finishes the library so that the next transport initializes it again.
    static void SaslDone();

    // The callbacks handed to the library, ending with SASL_CB_LIST_END.
    const sasl_callback_t* GetCallbacks() const { return m_callbacks; }

private:
    static void InitializeSaslLib(const TESettings& settings);
    void FillCallbacks(const TESettings& settings, Support::ILogger& logger);

    struct FreeSecret
    {
        void operator()(sasl_secret_t* secret) const;
    };

    static constexpr int MAX_CALLBACKS = 5;
    sasl_callback_t m_callbacks[MAX_CALLBACKS] = {};
    std::unique_ptr<sasl_secret_t, FreeSecret> m_secret;
};

} // namespace ThriftExtension
} // namespace Orvex
