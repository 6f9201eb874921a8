/*
 * Keeps a connection's property table, its stored settings and its listeners, and refuses what a
 * data source has to add itself, such as transactions and custom properties. The constructor can
 * fill the table through SetProperty, the path that later writes take too, and GetProperty hands
 * out pointers into that table. The data source name and the locale are looked up in
 * m_connectionSettings once and then cached, so the settings must be in place before either getter
 * is first called. The setting helpers work on the request and response maps passed to them, not
 * on the stored settings.
 */
#include "DSI/DSIConnection.h"

#include "DSI/DSIClonePropertyMap.h"
#include "DSI/DSIConnPropertyDefaults.h"
#include "DSI/DSIException.h"
#include "DSI/DSIExceptionUtilities.h"
#include "DSI/DSIPropertyUtilities.h"
#include "DSI/DSIStateExceptions.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "Support/AttributeData.h"
#include "Support/OrvexSettingReader.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::orvex_wstring;
using Support::Variant;

namespace {

// The one key whose value SetProperty checks before storing it.
const DSIConnPropertyKey CURRENT_CATALOG_KEY = DSIConnPropertyKey(22);

// The [[noreturn]] lets GetCustomProperty and GetCustomPropertyType end in this call without a
// return statement.
[[noreturn]] void ThrowCustomPropNotFound(int key)
{
    throw DSIException(orvex_wstring(L"CustomPropNotFound"), { orvex_wstring(std::to_string(key)) });
}

} // namespace

// m_locale starts as the driver-wide locale and keeps it unless a LOCALE setting is found later.
// While this constructor runs, virtual calls reach DSIConnection's own versions, so a derived
// override of SetProperty or IsValidCatalog does not see the defaults being set.
DSIConnection::DSIConnection(IEnvironment* parent, bool setDefaults) :
    m_parentEnvironment(parent),
    m_transactionListener(nullptr),
    m_locale(Support::OrvexSettingReader::GetDriverLocale()),
    m_isLocaleResolved(false),
    m_warningListener(nullptr),
    m_dataSourceName(L""),
    m_isDataSourceNameResolved(false)
{
    if (setDefaults)
    {
        SetDefaultPropertyValues();
    }
}

DSIConnection::~DSIConnection()
{
    ClearPropertyValues();
}

void DSIConnection::BeginTransaction()
{
    throw DSIException(orvex_wstring(L"FuncNotSupported"));
}

void DSIConnection::ClonePropertyMap(DSIConnPropertyMap& out)
{
    DSIClonePropertyMap(m_properties, out);
}

void DSIConnection::Commit()
{
    throw DSIException(orvex_wstring(L"FuncNotSupported"));
}

AttributeData* DSIConnection::GetCustomProperty(int key)
{
    ThrowCustomPropNotFound(key);
}

Support::AttributeType DSIConnection::GetCustomPropertyType(int key)
{
    ThrowCustomPropNotFound(key);
}

orvex_wstring& DSIConnection::GetDataSourceName()
{
    if (!m_isDataSourceNameResolved)
    {
        const auto found = m_connectionSettings.find(orvex_wstring(L"DSN"));
        if (m_connectionSettings.end() != found)
        {
            m_dataSourceName = found->second.GetWStringValue();
        }
        // Set even when no DSN was found, so one stored later is not picked up. It comes after the
        // conversion, so if that throws, the next call tries again.
        m_isDataSourceNameResolved = true;
    }
    return m_dataSourceName;
}

std::string& DSIConnection::GetLocale()
{
    if (!m_isLocaleResolved)
    {
        const auto found = m_connectionSettings.find(orvex_wstring(L"LOCALE"));
        if (m_connectionSettings.end() != found)
        {
            // Replaces the driver-wide locale taken in the constructor. The map ignores letter
            // case, so a key written "locale" is found as well.
            m_locale = found->second.GetStringValue();
        }
        m_isLocaleResolved = true;
    }
    return m_locale;
}

Support::ILogger* DSIConnection::GetLog()
{
    return m_parentEnvironment->GetParentDriver()->GetDriverLog();
}

IMessageSource* DSIConnection::GetMessageSource()
{
    return m_parentEnvironment->GetMessageSource();
}

IEnvironment* DSIConnection::GetParentEnvironment()
{
    return m_parentEnvironment;
}

AttributeData* DSIConnection::GetProperty(DSIConnPropertyKey key)
{
    const auto found = m_properties.find(key);
    if (m_properties.end() == found)
    {
        throw DSIException(orvex_wstring(L"DSIConnPropNotFound"), { orvex_wstring(std::to_string(key)) });
    }
    // The table keeps ownership. The pointer is good until the same key is set again or the table
    // is cleared.
    return found->second.get();
}

bool DSIConnection::IsCustomProperty(int)
{
    return false;
}

void DSIConnection::RegisterTransactionStateListner(ITransactionStateListener* listener)
{
    m_transactionListener = listener;
}

void DSIConnection::RegisterWarningListener(Support::IWarningListener* listener)
{
    m_warningListener = listener;
}

void DSIConnection::Rollback()
{
    throw DSIException(orvex_wstring(L"FuncNotSupported"));
}

void DSIConnection::SetCustomProperty(int key, AttributeData* value)
{
    // The value is taken over although it is refused, and it has to be deleted first because the
    // next call does not return.
    delete value;
    ThrowCustomPropNotFound(key);
}

void DSIConnection::SetProperty(DSIConnPropertyKey key, AttributeData* value)
{
    // Owning the value before the check means that a rejected catalog is freed when the exception
    // leaves.
    std::unique_ptr<AttributeData> owned(value);
    if (CURRENT_CATALOG_KEY == key)
    {
        const orvex_wstring& catalog = *owned->GetWStringValue();
        if (!IsValidCatalog(catalog))
        {
            throw InvalidCatalogException(DSI_COMPONENT_ID, orvex_wstring(L"InvalidCurrentCatalog"), { catalog });
        }
    }
    // Runs only after the check has passed, so a refused catalog leaves the old entry as it was.
    // For a key already present, the move assignment deletes the previous value.
    m_properties[key] = std::move(owned);
}

void DSIConnection::ToNativeSQL(const orvex_wstring& in, orvex_wstring& out)
{
    out = in;
}

bool DSIConnection::IsValidCatalog(const orvex_wstring&)
{
    return true;
}

Support::IWarningListener* DSIConnection::GetWarningListener()
{
    return m_warningListener;
}

const Variant& DSIConnection::GetRequiredSetting(const orvex_wstring& key, const DSIConnSettingRequestMap& request)
{
    const auto found = request.find(key);
    if (request.end() == found)
    {
        // This call has to throw, since found is end() here and must not be dereferenced below.
        DSIExceptionUtilities::DSIThrowRequiredSettingNotFoundException(key);
    }
    return found->second;
}

bool DSIConnection::GetOptionalSetting(
    const orvex_wstring& key,
    const DSIConnSettingRequestMap& request,
    const Variant** out)
{
    const auto found = request.find(key);
    if (request.end() == found)
    {
        return false;
    }
    *out = &found->second;
    // The pointer in out refers to the entry inside request, so it is usable only while that map
    // keeps the entry.
    return true;
}

void DSIConnection::VerifyRequiredSetting(
    const orvex_wstring& key,
    const DSIConnSettingRequestMap& request,
    DSIConnSettingResponseMap& response)
{
    VerifySetting(key, request, response, Support::ConnectionSettingStatus(1));
}

void DSIConnection::VerifyOptionalSetting(
    const orvex_wstring& key,
    const DSIConnSettingRequestMap& request,
    DSIConnSettingResponseMap& response)
{
    VerifySetting(key, request, response, Support::ConnectionSettingStatus(0));
}

// A key that either map already holds is left alone, so the first status wins: asking for "UID" as
// required and then for "uid" as optional leaves one required entry.
void DSIConnection::VerifySetting(
    const orvex_wstring& key,
    const DSIConnSettingRequestMap& request,
    DSIConnSettingResponseMap& response,
    Support::ConnectionSettingStatus status)
{
    if ((request.end() != request.find(key)) || (response.end() != response.find(key)))
    {
        return;
    }
    std::unique_ptr<Support::ConnectionSetting> setting(new Support::ConnectionSetting(status));
    setting->SetLabel(key);
    setting->InsertValue(Variant(orvex_wstring(L"?")));
    response.emplace(key, setting.get());
    // Ownership is given up only once the map holds the pointer, so a throwing emplace still frees
    // the setting. The early return above guarantees that the key is new and the emplace inserts.
    // From here the user of response must delete the setting.
    setting.release();
}

void DSIConnection::ClearPropertyValues()
{
    m_properties.clear();
}

void DSIConnection::SetDefaultPropertyValues()
{
    DSIPropertyUtilities::SetCatalogSupport(this, true);
    DSIPropertyUtilities::SetReadOnly(this, false);
    DSIPropertyUtilities::SetSchemaSupport(this, true);
    DSIPropertyUtilities::SetStoredProcedureSupport(this, false);

    // The wide-string rows first, then the numbers.
    for (const bool strings : { true, false })
    {
        for (const DSIConnPropertyDefault& row : DSI_CONN_PROPERTY_DEFAULTS)
        {
            const bool isString = (DSIPropertyValueType::WString == row.type);
            // Rows with source Utility are skipped in both passes. Each other row passes in
            // exactly one: a WString row when strings is true, a numeric row when it is false.
            if ((DSIDefaultSource::Utility != row.source) && (strings == isString))
            {
                SetProperty(DSIConnPropertyKey(row.key), MakeNewPropertyValue(row.type, row.number, row.text));
            }
        }
    }
}

} // namespace Orvex::DSI
