/*
 * Prepares a SASL client for Kerberos or PLAIN and stores it in the base class's m_sasl. The
 * constructor checks the mechanism, initializes the process-wide library under a lock, fills the
 * callback list and only then creates the client from that list. The library calls back for the
 * login name, realm, password, plug-in option and log lines. The callbacks answer with pointers
 * into the settings and m_secret, not with copies, so those values must not change while the
 * connection lives.
 */
#include "ThriftExtension/TETSaslClientTransport.h"

#include "Support/CriticalSection.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/InternalErrorHelpers.h"
#include "ThriftExtension/TESettings.h"
#include "ThriftExtension/ThriftExtensionComponent.h"
#include "ThriftExtension/sasl/TSaslClient.h"

#include <strings.h>

#include <cstring>
#include <map>

namespace Orvex
{
namespace ThriftExtension
{

namespace
{

// Guards the flag below together with sasl_client_init and sasl_done, so that two transports
// starting at once initialize the library once.
Support::CriticalSection SASL_LIB_CRITICAL_SECTION;
bool s_isSaslLibInitialized = false;
// Linux needs no plug-in path: the library finds its plug-ins itself.
const sasl_callback_t s_initSaslCallbacks[] = {{SASL_CB_LIST_END, nullptr, nullptr}};

const char* const s_namespace = "Orvex::ThriftExtension";
const char* const s_class = "TETSaslClientTransport";
const char* const s_loggingFunction = "SaslLoggingCallback";

int SaslLoggingCallback(void* context, int level, const char* message)
{
    if (nullptr == message)
    {
        return SASL_BADPARAM;
    }
    auto& logger = *static_cast<Support::ILogger*>(context);
    if (SASL_LOG_ERR == level)
    {
        // The message goes in as an argument, never as the format, so a percent sign in it is
        // harmless.
        logger.LogError(s_namespace, s_class, s_loggingFunction, "%s", message);
    }
    else if (SASL_LOG_NOTE == level)
    {
        logger.LogInfo(s_namespace, s_class, s_loggingFunction, "%s", message);
    }
    else
    {
        // Every remaining level lands here, warnings included.
        logger.LogDebug(s_namespace, s_class, s_loggingFunction, "%s", message);
    }
    return SASL_OK;
}

int SaslGetAuthenticationIDCallback(void* context, int id, const char** result, unsigned* length)
{
    if (nullptr == result || SASL_CB_AUTHNAME != id)
    {
        return SASL_BADPARAM;
    }
    const auto& name = *static_cast<const std::string*>(context);
    *result = name.c_str();
    // The library may pass a null length when it needs only the terminated text.
    if (nullptr != length)
    {
        *length = static_cast<unsigned>(name.size());
    }
    return SASL_OK;
}

int SaslGetRealmCallback(void* context, int id, const char** /* offered */, const char** result)
{
    if (SASL_CB_GETREALM != id)
    {
        return SASL_FAIL;
    }
    *result = static_cast<const std::string*>(context)->c_str();
    return SASL_OK;
}

int SaslGetSecretCallBack(sasl_conn_t* /* connection */, void* context, int id, sasl_secret_t** secret)
{
    if (SASL_CB_PASS != id)
    {
        return SASL_FAIL;
    }
    *secret = static_cast<sasl_secret_t*>(context);
    return SASL_OK;
}

int SaslGetOptCallback(void* context, const char* pluginName, const char* option, const char** result,
                       unsigned* length)
{
    if (nullptr == context || nullptr == pluginName || nullptr == option || nullptr == result ||
        nullptr == length)
    {
        return SASL_BADPARAM;
    }
    *result = nullptr;
    *length = 0;
    // Only this one GSSAPI option is answered. For others the result stays null and the error code
    // makes the library fall back to its default.
    if (0 != strcasecmp(pluginName, "GSSAPI") || 0 != strcasecmp(option, TE_SASL_ADUSERNAMECASE_KEY))
    {
        return SASL_BADPARAM;
    }
    switch (static_cast<const TESettings*>(context)->m_krbADUserNameCase)
    {
    case UPPER_CASE:
        *result = TE_UCASE_UPN;
        break;
    case LOWER_CASE:
        *result = TE_LCASE_UPN;
        break;
    default:
        return SASL_BADPARAM;
    }
    *length = 5;
    return SASL_OK;
}

// The context loses its type here, so it must point to exactly the type the callback casts it back
// to: a std::string for the name and realm, a TESettings for the option, an ILogger for the log.
template <typename Function>
sasl_callback_t Callback(unsigned long id, Function function, const void* context)
{
    // The library's list holds every callback under one generic type; void (*)()
    // is the type that converts to and from any function pointer unwarned.
    using Generic = void (*)();
    return sasl_callback_t{id, reinterpret_cast<int (*)()>(reinterpret_cast<Generic>(function)),
                           const_cast<void*>(context)};
}

} // namespace

// Matches the malloc in FillCallbacks, hence free and not delete. It relies on len being set, and
// unique_ptr does not call it for a null pointer.
void TETSaslClientTransport::FreeSecret::operator()(sasl_secret_t* secret) const
{
    // The password does not linger in freed memory.
    explicit_bzero(secret->data, secret->len);
    std::free(secret);
}

// The base class starts with a null client because the client needs m_callbacks, a member that
// does not exist yet while the base is being constructed.
TETSaslClientTransport::TETSaslClientTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> transport, const TESettings& settings,
    Support::ILogger& logger)
    : TSaslClientTransport(nullptr, std::move(transport), settings.m_saslTransportBufSize)
{
    // Must stay first: the mechanism is used below as an index into AUTH_MECH_NAMES.
    if (KERBEROS != settings.m_saslAuthMech && PLAIN != settings.m_saslAuthMech)
    {
        ORVEX_THROW_INVALID_ARG_PARAM("m_saslAuthMech", "ThriftExtension/TETSaslClientTransport");
    }
    InitializeSaslLib(settings);
    FillCallbacks(settings, logger);
    m_sasl = std::make_shared<sasl::TSaslClient>(AUTH_MECH_NAMES[settings.m_saslAuthMech], settings.m_uid,
                                                 settings.m_krbServiceName, settings.m_krbHostFQDN,
                                                 std::map<std::string, std::string>(), m_callbacks);
}

// Left to the default order, the base's m_sasl would outlive m_callbacks and m_secret, since
// derived members are destroyed before the base.
TETSaslClientTransport::~TETSaslClientTransport()
{
    // The SASL connection goes while the callbacks it points to still exist.
    m_sasl.reset();
}

// Kerberos with a service name and a realm fills four entries, and the end mark takes the fifth,
// which is all MAX_CALLBACKS allows. PLAIN uses three and the end mark. Another Kerberos callback
// needs a larger array.
void TETSaslClientTransport::FillCallbacks(const TESettings& settings, Support::ILogger& logger)
{
    int count = 0;
    m_callbacks[count++] = Callback(SASL_CB_LOG, &SaslLoggingCallback, &logger);
    if (KERBEROS == settings.m_saslAuthMech)
    {
        if (!settings.m_krbServiceName.empty())
        {
            m_callbacks[count++] =
                Callback(SASL_CB_AUTHNAME, &SaslGetAuthenticationIDCallback, &settings.m_krbServiceName);
        }
        if (!settings.m_krbRealm.empty())
        {
            m_callbacks[count++] = Callback(SASL_CB_GETREALM, &SaslGetRealmCallback, &settings.m_krbRealm);
        }
        m_callbacks[count++] = Callback(SASL_CB_GETOPT, &SaslGetOptCallback, &settings);
    }
    else
    {
        const std::string& password = settings.m_pwd;
        // sasl_secret_t already contains one byte of data, which leaves room for the terminator:
        // an 8-character password fills data[0] to data[7], the zero goes to data[8], and len
        // stays 8.
        m_secret.reset(static_cast<sasl_secret_t*>(std::malloc(sizeof(sasl_secret_t) + password.size())));
        if (!m_secret)
        {
            throw std::bad_alloc();
        }
        m_secret->len = password.size();
        std::memcpy(m_secret->data, password.data(), password.size());
        m_secret->data[password.size()] = '\0';
        m_callbacks[count++] = Callback(SASL_CB_AUTHNAME, &SaslGetAuthenticationIDCallback, &settings.m_uid);
        m_callbacks[count++] = Callback(SASL_CB_PASS, &SaslGetSecretCallBack, m_secret.get());
    }
    m_callbacks[count] = sasl_callback_t{SASL_CB_LIST_END, nullptr, nullptr};
}

void TETSaslClientTransport::InitializeSaslLib(
    const TESettings& /* settings: the plug-in path is for Windows */)
{
    Support::CriticalSectionLock lock(SASL_LIB_CRITICAL_SECTION);
    if (s_isSaslLibInitialized)
    {
        return;
    }
    const int result = sasl_client_init(s_initSaslCallbacks);
    if (SASL_OK != result)
    {
        // A failed start is undone and the flag stays false, so the next transport tries again.
        sasl_done();
        throw Support::ErrorException(Support::DIAG_HY000, THRIFT_EXTENSION_COMPONENT_ID,
                                      "TEFailedInitializeSaslClientLib",
                                      {Support::orvex_wstring(sasl_errstring(result, nullptr, nullptr))});
    }
    s_isSaslLibInitialized = true;
}

// Connections must be disposed of first, because sasl_done releases library state they use.
// Without a prior initialization the call does nothing.
void TETSaslClientTransport::SaslDone()
{
    Support::CriticalSectionLock lock(SASL_LIB_CRITICAL_SECTION);
    if (s_isSaslLibInitialized)
    {
        sasl_done();
        s_isSaslLibInitialized = false;
    }
}

} // namespace ThriftExtension
} // namespace Orvex
