/*
 * Turns the application's connection keys into checked driver settings, opens the HiveServer2
 * client with them and reports what the server answered. Fixed information answers are stored at
 * construction; Connect then fills the settings, builds the client from them and replaces or adds
 * the answers that depend on the login or the server. The client keeps a reference to this
 * connection's settings, so the two are tied: the settings are filled before the client is made
 * and cleared after it is gone.
 */
#include "ImpalaODBC/ImpalaConnection.h"

#include "DSI/DSIException.h"
#include "DSI/DSIExceptionUtilities.h"
#include "DSI/DSIPropertyUtilities.h"
#include "DriverSupport/Core/DSConnectionUtils.h"
#include "DriverSupport/Product/DSProductHelper.h"
#include "ImpalaODBC/ImpalaClient.h"
#include "ImpalaODBC/ImpalaConnectionPropertyTable.h"
#include "ImpalaODBC/ImpalaError.h"
#include "ImpalaODBC/ImpalaStatement.h"
#include "Support/AttributeData.h"
#include "Support/ILogger.h"
#include "Support/IWarningListener.h"
#include "Support/OrvexSettingReader.h"

#include <limits>

namespace Orvex {
namespace ImpalaODBC {

using Support::orvex_wstring;

namespace {

constexpr const char* LOG_NAMESPACE = "Orvex::ImpalaODBC";
constexpr const char* LOG_CLASS = "ImpalaConnection";

// The largest SocketTimeout, in seconds, whose milliseconds fit the socket's setters.
constexpr std::int32_t MAX_SOCKET_TIMEOUT = std::numeric_limits<std::int32_t>::max() / 1000;

// The password of user-name-only PLAIN, from the driver configuration; none by default.
constexpr const char* PLACEHOLDER_PASSWORD_SETTING = "PlaceholderPassword";

// The keys UpdateConnectionSettings lists as optional, in its order.
const wchar_t* const OPTIONAL_KEYS[] = { L"UseNativeQuery", L"EnableSimulatedTransactions", L"RowsFetchedPerBlock",
    L"UID", L"PWD", L"SocketTimeout", L"StringColumnLength", L"Database", L"DelegationUID", L"AuthMech", L"KrbFQDN",
    L"KrbRealm", L"KrbServiceName", L"TSaslTransportBufSize", L"TrustedCerts", L"CAIssuedCertNamesMismatch" };

// Builds the error and leaves the throw to the caller. The rejected value becomes part of the
// error's parameters, so this suits numeric keys such as SocketTimeout and must not be used for a
// password.
Support::ErrorException InvalidSetting(const char* in_key, const Support::Variant& in_value)
{
    return ImpalaError("ImpalaInvalidSetting", { in_key, in_value.GetWStringValue().GetAsUTF8() });
}

} // namespace

// The information answers are stored here, before any connect, so they do not depend on a server
// being reachable.
ImpalaConnection::ImpalaConnection(DSI::IEnvironment* in_environment) :
    DSI::DSIConnection(in_environment, true),
    m_isConnected(false)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "ImpalaConnection");
    SetConnectionPropertyValues();
}

// Defaulted here because the header only forward-declares ImpalaClient, and destroying m_client
// needs the complete type. m_client is declared after m_settings and is therefore destroyed first,
// which the client's reference to the settings requires.
ImpalaConnection::~ImpalaConnection() = default;

// The four helpers run before the table loop, so when a table row has the same key as a helper,
// the row is written last. Moving the loop up would reverse that.
void ImpalaConnection::SetConnectionPropertyValues()
{
    DSI::DSIPropertyUtilities::SetStoredProcedureSupport(this, false);
    DSI::DSIPropertyUtilities::SetTransactionSupport(this, 0);
    DSI::DSIPropertyUtilities::SetReadOnly(this, false);
    DSI::DSIPropertyUtilities::SetSchemaSupport(this, true);
    for (const ImpalaConnectionPropertyRow& row : IMPALA_CONNECTION_PROPERTIES)
    {
        SetProperty(DSI::DSIConnPropertyKey(row.key), DSI::MakeNewPropertyValue(row.type, row.number, row.text));
    }
}

void ImpalaConnection::BeginTransaction()
{
}

void ImpalaConnection::Commit()
{
}

void ImpalaConnection::Rollback()
{
}

// Reports which keys the connection needs or accepts, without connecting or storing anything in
// m_settings. Ranges are not checked here: a SocketTimeout of -1 is refused later, by
// ApplyConnectionSettings.
void ImpalaConnection::UpdateConnectionSettings(
    const DSI::DSIConnSettingRequestMap& in_request,
    DSI::DSIConnSettingResponseMap& out_response)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "UpdateConnectionSettings");
    DriverSupport::DSConnectionUtils::LogConnectionSettings(*GetLog(), in_request, nullptr);
    VerifyRequiredSetting(L"Host", in_request, out_response);
    VerifyRequiredSetting(L"Port", in_request, out_response);
    for (const wchar_t* key : OPTIONAL_KEYS)
    {
        VerifyOptionalSetting(key, in_request, out_response);
    }
}

// Works in a fixed order: fresh settings, required keys, defaults, optional overrides, then
// authentication. Invalid values throw partway and leave m_settings half filled, which the reset
// at the start of the next call clears. Because m_settings is overwritten as a whole, this must
// run before a client that refers to it exists.
void ImpalaConnection::ApplyConnectionSettings(const DSI::DSIConnSettingRequestMap& in_settings)
{
    m_connectionSettings = in_settings;
    // A new attempt after a failed one starts afresh: an impersonation, certificate
    // opt-in or credential the failed attempt set must not carry over to it.
    m_settings = ImpalaSettings();
    m_settings.m_host = GetRequiredSetting(L"Host", in_settings).GetWStringValue().GetAsUTF8();
    m_settings.m_port = GetRequiredSetting(L"Port", in_settings).GetUInt16Value();

    // These defaults stand for keys that are absent, so they must be assigned before the optional
    // lookups below; placed after them, they would wipe out what the application asked for.
    m_settings.m_rowsFetchedPerBlock = 10000;
    m_settings.m_useNativeQuery = false;
    m_settings.m_socketTimeout = 0;
    m_settings.m_stringColumnLength = 32767;
    m_settings.m_authMech = 0;
    m_settings.m_teSettings.m_saslAuthMech = ThriftExtension::PLAIN;
    m_settings.m_teSettings.m_saslTransportBufSize = 1000;
    m_databaseName = orvex_wstring(L"default");

    // One pointer serves all the lookups below. It may be dereferenced only inside the branch
    // where GetOptionalSetting has just returned true, since otherwise it is null or still refers
    // to an earlier key.
    const Support::Variant* value = nullptr;
    if (GetOptionalSetting(L"RowsFetchedPerBlock", in_settings, &value))
    {
        // Zero rows per fetch would end every result at its first, empty block.
        m_settings.m_rowsFetchedPerBlock = value->GetInt32Value();
        if (m_settings.m_rowsFetchedPerBlock < 1)
        {
            throw InvalidSetting("RowsFetchedPerBlock", *value);
        }
    }
    if (GetOptionalSetting(L"UseNativeQuery", in_settings, &value))
    {
        // Only the exact text "1" switches this on; "true", "yes" and an empty value all count as
        // off.
        m_settings.m_useNativeQuery = (orvex_wstring(L"1") == value->GetWStringValue());
    }
    if (GetOptionalSetting(L"EnableSimulatedTransactions", in_settings, &value))
    {
        const bool isEnabled = (orvex_wstring(L"1") == value->GetWStringValue());
        if (GetLog()->GetLogLevel() >= Support::LOG_DEBUG)
        {
            GetLog()->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Connect", "Enable simulated transactions: %s",
                isEnabled ? ThriftExtension::TE_TRUE_STR : ThriftExtension::TE_FALSE_STR);
        }
        // Changes what the connection reports about transactions and nothing else:
        // BeginTransaction, Commit and Rollback stay empty in both cases. It runs after the
        // constructor has stored the table's answers, so the key's choice is the later one.
        DSI::DSIPropertyUtilities::SetTransactionSupport(this, isEnabled ? 2 : 0);
    }
    if (GetOptionalSetting(L"SocketTimeout", in_settings, &value))
    {
        // Seconds; the socket takes milliseconds, so the product must fit 32 bits.
        m_settings.m_socketTimeout = value->GetInt32Value();
        // The limit is 2147483647 / 1000 = 2147483 seconds. That gives 2147483000 milliseconds,
        // which still fits, while 2147484 seconds would overflow. Zero, the default, is accepted.
        if (m_settings.m_socketTimeout < 0 || m_settings.m_socketTimeout > MAX_SOCKET_TIMEOUT)
        {
            throw InvalidSetting("SocketTimeout", *value);
        }
    }
    if (GetOptionalSetting(L"StringColumnLength", in_settings, &value))
    {
        const std::int32_t length = value->GetInt32Value();
        // The result lies between 255 and 32767, so the narrowing cast cannot lose bits. For
        // example, 0 and 40000 both give 32767, 100 and -5 give 255, and 1000 stays 1000. Zero is
        // tested first, or it would be raised to 255 instead of meaning the maximum.
        m_settings.m_stringColumnLength = static_cast<std::uint16_t>(
            (0 == length || length > 32767) ? 32767 : (length < 255 ? 255 : length));
    }
    if (GetOptionalSetting(L"Database", in_settings, &value))
    {
        m_databaseName = value->GetWStringValue();
    }
    if (GetOptionalSetting(L"DelegationUID", in_settings, &value))
    {
        m_settings.m_delegationUid = value->GetWStringValue().GetAsUTF8();
    }
    SetAuthenticationSettings(in_settings);
}

// Resets the mode and the SASL mechanism, then lets the chosen mode fill in what it needs.
// Credentials and certificate options from an earlier call are not cleared here; that relies on
// ApplyConnectionSettings having replaced m_settings beforehand.
void ImpalaConnection::SetAuthenticationSettings(const DSI::DSIConnSettingRequestMap& in_settings)
{
    ThriftExtension::TESettings& te = m_settings.m_teSettings;
    m_settings.m_authMech = 0;
    te.m_saslAuthMech = ThriftExtension::PLAIN;
    const Support::Variant* mode = nullptr;
    if (!GetOptionalSetting(L"AuthMech", in_settings, &mode))
    {
        // A missing AuthMech ends up the same as mode 0: the values just assigned stay, and no
        // further key is required.
        return;
    }
    const std::int16_t authMech = mode->GetInt16Value();
    switch (authMech)
    {
    case 0:
        return;
    // The one mode that replaces PLAIN. All three Kerberos keys are required, so a missing one
    // stops the connect before any client is built.
    case 1:
        m_settings.m_authMech = 1;
        te.m_saslAuthMech = ThriftExtension::KERBEROS;
        te.m_krbServiceName = GetRequiredSetting(L"KrbServiceName", in_settings).GetWStringValue().GetAsUTF8();
        te.m_krbHostFQDN = GetRequiredSetting(L"KrbFQDN", in_settings).GetWStringValue().GetAsUTF8();
        te.m_krbRealm = GetRequiredSetting(L"KrbRealm", in_settings).GetWStringValue().GetAsUTF8();
        return;
    case 2:
    {
        // No compiled-in user or password: the user is required, and the password is
        // the placeholder only when the driver configuration sets one, else empty.
        m_settings.m_authMech = 2;
        const orvex_wstring uidKey(L"UID");
        te.m_uid = GetRequiredSetting(uidKey, in_settings).GetWStringValue().GetAsUTF8();
        // The key can be present with an empty value, which the lookup above does not rule out; it
        // is refused with the same error as a missing required setting.
        if (te.m_uid.empty())
        {
            DSI::DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(uidKey);
        }
        te.m_pwd = Support::OrvexSettingReader::ReadSetting(PLACEHOLDER_PASSWORD_SETTING);
        return;
    }
    // Both modes take user and password from required keys, and mode 4 adds the TLS settings. The
    // mode is stored as received so that the two remain distinguishable afterwards.
    case 3:
    case 4:
        m_settings.m_authMech = authMech;
        te.m_uid = GetRequiredSetting(L"UID", in_settings).GetStringValue();
        te.m_pwd = GetRequiredSetting(L"PWD", in_settings).GetStringValue();
        if (4 == authMech)
        {
            ApplySslSettings(in_settings);
        }
        return;
    // Reads the TLS settings but no user or password into the SASL fields.
    case 5:
        m_settings.m_authMech = 5;
        ApplySslSettings(in_settings);
        return;
    default:
        // An unknown mode must not quietly become a connection without authentication or TLS.
        throw ImpalaError("ImpalaUnsupportedAuthMech", { std::to_string(authMech) });
    }
}

// Chooses the certificate authority file and the two relaxations of certificate checking. Each
// relaxation is written only when its key is present; otherwise the value from the fresh settings
// stands.
void ImpalaConnection::ApplySslSettings(const DSI::DSIConnSettingRequestMap& in_settings)
{
    ThriftExtension::TESettings& te = m_settings.m_teSettings;
    const Support::Variant* value = nullptr;
    // An empty TrustedCerts counts as absent and selects the default file. The order of the two
    // tests matters, because value may be null when the lookup fails.
    if (GetOptionalSetting(L"TrustedCerts", in_settings, &value) && !value->GetStringValue().empty())
    {
        te.m_trustedCertsPath = value->GetStringValue();
    }
    else
    {
        // The trust anchors come from the driver's own directory, never from whatever
        // directory the application happens to run in.
        const std::string& directory = DriverSupport::DSProductHelper::GetDirectoryPath();
        // With an empty directory the path would be the bare name "cacerts.pem", which resolves
        // against the current working directory, so the connect fails instead.
        if (directory.empty())
        {
            throw ImpalaError("ImpalaTrustedCertsUnknown");
        }
        // No separator is inserted, so the directory must already end with one: "/opt/driver/"
        // gives "/opt/driver/cacerts.pem".
        te.m_trustedCertsPath = directory + "cacerts.pem";
    }
    if (GetOptionalSetting(L"CAIssuedCertNamesMismatch", in_settings, &value))
    {
        te.m_isAllowCommonNameMismatch = (0 != value->GetInt16Value());
    }
    if (GetOptionalSetting(L"AllowSelfSignedCerts", in_settings, &value))
    {
        te.m_isAllowSelfSignedCerts = (0 != value->GetInt16Value());
    }
}

// Settings come first because the client's constructor connects and opens the session with them.
// The warning and the version both need that open session, and the connected flag is set after
// them, so an exception at any earlier step leaves the flag unset.
void ImpalaConnection::Connect(const DSI::DSIConnSettingRequestMap& in_settings)
{
    Support::ILogger& log = *GetLog();
    log.LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "Connect");
    DriverSupport::DSConnectionUtils::LogConnectionSettings(log, in_settings, nullptr);
    ApplyConnectionSettings(in_settings);

    orvex_wstring userName(L"");
    orvex_wstring password(L"");
    const Support::Variant* value = nullptr;
    if (GetOptionalSetting(L"UID", in_settings, &value))
    {
        userName = value->GetWStringValue();
        // Key 139 is the user name answer, for which the property table stores the placeholder
        // "User". Without a UID that placeholder stays, and PWD is not looked up for the client's
        // password either.
        SetProperty(DSI::DSIConnPropertyKey(139), Support::AttributeData::MakeNewWStringAttributeData(userName));
        if (GetOptionalSetting(L"PWD", in_settings, &value))
        {
            password = value->GetWStringValue();
        }
    }
    // If the constructor throws, Attach is never reached and no half-built client is stored.
    m_client.Attach(new ImpalaClient(m_settings, log, userName, password, m_databaseName));

    // The session runs in "default" when the server does not list the Database: the
    // application must hear of it, or its statements act on another schema unawares.
    if (m_client->IsDatabaseMissing() && GetWarningListener())
    {
        GetWarningListener()->PostWarning(Support::DIAG_01000, IMPALA_COMPONENT_ID,
            orvex_wstring(L"ImpalaDatabaseNotFound"), { FromUTF8(m_client->GetMissingDatabase()) }, -1, -1);
    }

    const std::string version = m_client->GetServerVersion();
    // An empty version means the server answered with an error status. The connect still succeeds,
    // and key 42, which has no row in the property table, is simply not written.
    if (!version.empty())
    {
        SetProperty(DSI::DSIConnPropertyKey(42), Support::AttributeData::MakeNewWStringAttributeData(FromUTF8(version)));
    }
    m_isConnected = true;
    m_settings.LogSettings(log);
}

// The statement is handed out as a raw pointer and not recorded here, so its lifetime is up to the
// caller. It receives this connection, which must outlive its use of it.
DSI::IStatement* ImpalaConnection::CreateStatement()
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "CreateStatement");
    return new ImpalaStatement(this);
}

void ImpalaConnection::Disconnect()
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "Disconnect");
    // The client goes first: closing its session can still use the settings it refers to. Clearing
    // the settings afterwards also drops the user, password and delegation name held in them.
    m_client.Reset();
    m_settings = ImpalaSettings();
    m_isConnected = false;
}

bool ImpalaConnection::PromptDialog(
    DSI::DSIConnSettingResponseMap&,
    DSI::DSIConnSettingRequestMap&,
    void*,
    DSI::PromptType)
{
    GetLog()->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "PromptDialog");
    return false;
}

} // namespace ImpalaODBC
} // namespace Orvex
