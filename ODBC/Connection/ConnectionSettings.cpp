/*
 * Works out, round by round, which settings a connection still needs, and keeps two parallel views
 * of those it has: m_requestSettings with plain values for the DSI connection, m_resultSettings
 * with text ready for a connection string. A string or DSN entry fills them first and never
 * overwrites a key already there. UpdateSettings or UpdateSettingsWithDialog then asks the DSI
 * connection, and MergeMapContents sorts its response into required, optional and settled keys.
 * The required and optional maps describe the latest merged response, so AddAdditionalSettings
 * accepts nothing until one has been merged. GetResultConnectionString turns the outcome into
 * text.
 */
#include "ODBC/Connection/ConnectionSettings.h"

#include "DSI/IConnection.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Connection/ODBCIniReader.h"
#include "ODBC/Exceptions/ODBCInternalException.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::DSI::DSIConnSettingRequestMap;
using Orvex::DSI::DSIConnSettingResponseMap;
using Orvex::Support::ConnectionSetting;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

namespace
{
// Frees the settings the DSI connection allocated, on every way out.
class ResponseMapGuard
{
public:
    explicit ResponseMapGuard(DSIConnSettingResponseMap& map) : m_map(map) {}
    ~ResponseMapGuard() { Clear(m_map); }
    ResponseMapGuard(const ResponseMapGuard&) = delete;
    ResponseMapGuard& operator=(const ResponseMapGuard&) = delete;

    // Static so that the prompt loop can also free one round's settings before the next round,
    // without ending the guard.
    static void Clear(DSIConnSettingResponseMap& map)
    {
        for (DSIConnSettingResponseMap::value_type& entry : map)
        {
            delete entry.second;
        }
        // Emptying the map lets two guards watch the same response: UpdateSettings and
        // MergeMapContents each hold one, and the outer guard then finds nothing left to delete.
        map.clear();
    }

private:
    // A reference, so the map must be declared before its guard and outlive it.
    DSIConnSettingResponseMap& m_map;
};

orvex_wstring Bracketed(const orvex_wstring& key)
{
    orvex_wstring text(L"[");
    text += key;
    text += orvex_wstring(L"]");
    return text;
}

// Starting from an empty list, UID and then PWD give "[UID] [PWD]"; the space goes in only when
// something precedes the key.
void AppendToList(orvex_wstring& list, const orvex_wstring& key)
{
    if (!list.IsEmpty())
    {
        list += orvex_wstring(L" ");
    }
    list += Bracketed(key);
}

orvex_wstring Braced(const orvex_wstring& list)
{
    orvex_wstring text(L"{");
    text += list;
    text += orvex_wstring(L"}");
    return text;
}

// False, with the keys in the list, when the data source still asks for a
// key that the request gives: that value was not acceptable.
bool CompareRequestResponseMaps(
    const DSIConnSettingRequestMap& request,
    const DSIConnSettingResponseMap& response,
    orvex_wstring& list)
{
    orvex_wstring found(L"");
    for (const DSIConnSettingResponseMap::value_type& entry : response)
    {
        // Only keys the request already carries count as refused. With DSN and UID in the request
        // and unprocessed UID and PWD in the response, the list becomes "{[UID]}"; PWD is merely
        // still wanted, which the callers handle separately.
        if (!entry.second->IsProcessed() && (request.end() != request.find(entry.first)))
        {
            AppendToList(found, entry.first);
        }
    }
    if (found.IsEmpty())
    {
        return true;
    }
    // The caller's list is written only on failure and is left as it was when the maps agree.
    list = Braced(found);
    return false;
}

// Any value for "?", else one of the allowed values exactly.
bool IsAllowed(const ConnectionSetting& setting, const Variant& value)
{
    // The wildcard counts only as the first entry. Values "A" and "B" admit "B" but not "C", and
    // an empty list admits nothing.
    const std::vector<Variant>& allowed = setting.GetValues();
    if (!allowed.empty() && (allowed.front().GetWStringValue() == orvex_wstring(L"?")))
    {
        return true;
    }
    for (const Variant& candidate : allowed)
    {
        if (candidate.GetWStringValue() == value.GetWStringValue())
        {
            return true;
        }
    }
    return false;
}

void AddMissing(DSIConnSettingRequestMap& target, const DSIConnSettingRequestMap& source)
{
    for (const DSIConnSettingRequestMap::value_type& entry : source)
    {
        // insert leaves an existing key alone, which gives whatever reached the target first
        // precedence over later sources.
        target.insert(entry);
    }
}

// The overwriting counterpart of AddMissing, for values that must win over what is already stored.
void Replace(DSIConnSettingRequestMap& map, const orvex_wstring& key, const Variant& value)
{
    DSIConnSettingRequestMap::iterator found = map.find(key);
    if (map.end() == found)
    {
        map.insert(std::make_pair(key, value));
    }
    else
    {
        found->second = value;
    }
}
}

ConnectionSettings::ConnectionSettings() : m_isSettingClear(true), m_isDriverFirst(true)
{
}

ConnectionSettings::ConnectionSettings(const orvex_wstring& connectionString) :
    m_isSettingClear(true),
    m_isDriverFirst(true)
{
    LoadSettings(connectionString);
    m_isSettingClear = false;
}

ConnectionSettings::ConnectionSettings(const orvex_wstring& dsn, const orvex_wstring& uid, const orvex_wstring& pwd) :
    m_isSettingClear(true),
    m_isDriverFirst(false)
{
    m_requestSettings[orvex_wstring(DSN_STR)] = Variant(dsn);
    // A null user id or password leaves its key out, so ReadDataSource can take it from the DSN
    // entry. An empty string that is not null is stored and keeps the entry's value out.
    if (!uid.IsNull())
    {
        m_requestSettings[orvex_wstring(L"UID")] = Variant(uid);
    }
    if (!pwd.IsNull())
    {
        m_requestSettings[orvex_wstring(L"PWD")] = Variant(pwd);
    }
    ReadDataSource();
    m_isSettingClear = false;
}

ConnectionSettings::~ConnectionSettings()
{
    ClearAllSettings();
}

// The copy constructor is deleted, so the copy is default-constructed and then filled through the
// assignment operator.
ConnectionSettings* ConnectionSettings::Clone() const
{
    ConnectionSettings* copy = new ConnectionSettings();
    *copy = *this;
    return copy;
}

// The unknown settings are held by value, so both objects own their own and neither depends on a
// DSI response that has been freed. A member added to the class must be added here too, or Clone
// will lose it.
ConnectionSettings& ConnectionSettings::operator=(const ConnectionSettings& other)
{
    m_requestSettings = other.m_requestSettings;
    m_requiredUnknownSettings = other.m_requiredUnknownSettings;
    m_optionalUnknownSettings = other.m_optionalUnknownSettings;
    m_resultSettings = other.m_resultSettings;
    m_isSettingClear = other.m_isSettingClear;
    m_isDriverFirst = other.m_isDriverFirst;
    return *this;
}

// With nothing missing the result is "{}", not an empty string; IsRequiredUnknownSettingsEmpty is
// the test for that case.
orvex_wstring ConnectionSettings::GetMissingRequiredSettingsAsString() const
{
    orvex_wstring list(L"");
    for (const ConnectionSettingMap::value_type& entry : m_requiredUnknownSettings)
    {
        AppendToList(list, entry.first);
    }
    return Braced(list);
}

void ConnectionSettings::ReadDataSource()
{
    DSIConnSettingRequestMap::const_iterator dsn = m_requestSettings.find(orvex_wstring(DSN_STR));
    if (m_requestSettings.end() == dsn)
    {
        // Reached when the settings name no data source, since there is then no entry to look up.
        throw ODBCInternalException(orvex_wstring(L"InvalidConnStr"));
    }
    // The entry is read into a map of its own and merged afterwards, so that a key given
    // explicitly keeps its value over the one stored for the data source.
    DSIConnSettingRequestMap entry;
    ODBCIniReader::GetKeyValuePairs(true, dsn->second.GetWStringValue(), entry);
    MergeMapContents(entry);
}

void ConnectionSettings::LoadSettings(const orvex_wstring& connectionString)
{
    // This also marks the object as clear, and the mark is lifted only at the end. If parsing or
    // reading the DSN entry throws, the object still counts as clear even though some keys may
    // have been added.
    ClearAllSettings();
    m_isDriverFirst = ConnectionSettingParser::ParseConnectionString(connectionString, m_requestSettings, m_resultSettings);
    if (!m_isDriverFirst)
    {
        ReadDataSource();
    }
    m_isSettingClear = false;
}

void ConnectionSettings::MergeMapContents(const DSIConnSettingRequestMap& settings)
{
    AddMissing(m_requestSettings, settings);
}

// Sorts each setting of the response into one of three groups: optional, required, or settled,
// which is neither of the two and carries a value. The response is empty afterwards, also after an
// exception, so callers must not use its settings again.
void ConnectionSettings::MergeMapContents(DSIConnSettingResponseMap& response)
{
    ResponseMapGuard guard(response);
    // The maps are rebuilt rather than extended; otherwise a key answered in an earlier round
    // would still be reported as missing.
    ClearRequiredAndOptionalSettings();
    for (const DSIConnSettingResponseMap::value_type& entry : response)
    {
        const ConnectionSetting& setting = *entry.second;
        if (setting.IsOptional())
        {
            m_optionalUnknownSettings[entry.first] = setting;
        }
        else if (setting.IsRequired())
        {
            m_requiredUnknownSettings[entry.first] = setting;
        }
        else if (!setting.GetValues().empty())
        {
            const Variant& value = setting.GetValues().front();
            Replace(m_requestSettings, entry.first, value);
            Replace(m_resultSettings, entry.first, Variant(ConnectionSettingParser::FormatAttrValue(value.GetWStringValue())));
        }
    }
}

// Accepts the candidate only if it answers all required settings with allowed values and otherwise
// holds nothing but optional ones with allowed values. If UID is required with "?" and LANG is
// optional with "A" and "B", then UID=x;LANG=B passes, LANG=B alone fails, and UID=x;LANG=C fails.
bool ConnectionSettings::CheckRequestCSMap(Connection* connection, const DSIConnSettingRequestMap& candidate)
{
    if (candidate.empty())
    {
        return false;
    }
    // Matched keys are struck off this copy, so whatever is left after the required pass has to be
    // optional. The candidate itself stays whole for the merge.
    DSIConnSettingRequestMap copy = candidate;
    for (const ConnectionSettingMap::value_type& required : m_requiredUnknownSettings)
    {
        DSIConnSettingRequestMap::iterator found = copy.find(required.first);
        if ((copy.end() == found) || !IsAllowed(required.second, found->second))
        {
            return false;
        }
        copy.erase(found);
    }
    while (!copy.empty())
    {
        DSIConnSettingRequestMap::iterator first = copy.begin();
        ConnectionSettingMap::const_iterator optional = m_optionalUnknownSettings.find(first->first);
        if (m_optionalUnknownSettings.end() == optional)
        {
            // Only an unknown key posts a warning. A missing required key or a value that is not
            // allowed returns false without a diagnostic from this method.
            connection->GetDiagManager().PostWarning(
                Support::DIAG_01S00, Support::ODBC_COMPONENT_ID, orvex_wstring(L"InvalidConnStrAttr"), -1, -1);
            return false;
        }
        if (!IsAllowed(optional->second, first->second))
        {
            return false;
        }
        copy.erase(first);
    }
    return true;
}

bool ConnectionSettings::AddAdditionalSettings(Connection* connection, const orvex_wstring& connectionString)
{
    // Parsing goes into local maps so that a malformed or rejected string leaves the stored
    // settings untouched.
    DSIConnSettingRequestMap values;
    DSIConnSettingRequestMap raw;
    ConnectionSettingParser::ParseConnectionString(connectionString, values, raw);
    if (!CheckRequestCSMap(connection, values))
    {
        return false;
    }
    AddMissing(m_requestSettings, values);
    AddMissing(m_resultSettings, raw);
    return true;
}

void ConnectionSettings::ClearAllSettings()
{
    ClearRequiredAndOptionalSettings();
    m_requestSettings.clear();
    m_isSettingClear = true;
}

void ConnectionSettings::ClearRequiredAndOptionalSettings()
{
    m_requiredUnknownSettings.clear();
    m_optionalUnknownSettings.clear();
}

void ConnectionSettings::RemoveExceptDSNOrDriver()
{
    // A cleared object has no DSN or driver worth keeping, and loading a bare key would only mark
    // it as filled.
    if (m_isSettingClear)
    {
        return;
    }
    const orvex_wstring key(m_isDriverFirst ? DRIVER_STR : DSN_STR);
    orvex_wstring text = key;
    text += orvex_wstring(KEYVALUE_SEPARATOR_STR);
    DSIConnSettingRequestMap::const_iterator found = m_resultSettings.find(key);
    if (m_resultSettings.end() != found)
    {
        // The stored text already has the form a connection string needs, so it can be joined to
        // the key and parsed again by LoadSettings without further formatting.
        text += found->second.GetWStringValue();
    }
    LoadSettings(text);
}

void ConnectionSettings::RemoveUidPwdSettings()
{
    // Both maps must lose the credentials: the first feeds the DSI connection, the second the
    // string returned to the application.
    for (const wchar_t* key : {L"UID", L"PWD"})
    {
        m_requestSettings.erase(orvex_wstring(key));
        m_resultSettings.erase(orvex_wstring(key));
    }
    ClearRequiredAndOptionalSettings();
}

void ConnectionSettings::UpdateSettings(Connection* connection)
{
    DSIConnSettingResponseMap response;
    ResponseMapGuard guard(response);
    connection->GetDSIConnection()->UpdateConnectionSettings(m_requestSettings, response);
    orvex_wstring list;
    if (!CompareRequestResponseMaps(m_requestSettings, response, list))
    {
        // Thrown before the merge, so the unknown settings and the result text stay as they were;
        // the guard frees the response.
        throw Support::ErrorException(Support::DIAG_08001, Support::ODBC_COMPONENT_ID, "UnableToEstConn", {list});
    }
    MergeMapContents(response);
}

// Repeats ask, check and prompt until the DSI connection reports no required setting as missing.
// Given only a DSN, SQL_DRIVER_COMPLETE and a required PWD, the first round prompts; if the prompt
// adds PWD and the second response is empty, the loop ends and the answers are merged.
SQLRETURN ConnectionSettings::UpdateSettingsWithDialog(Connection* connection, void* parentWindow, SQLUSMALLINT completion)
{
    DSI::IConnection* dsiConnection = connection->GetDSIConnection();
    // Prompts edit this copy, so a cancelled or failed attempt leaves the stored settings
    // unchanged.
    DSIConnSettingRequestMap working = m_requestSettings;
    DSIConnSettingResponseMap response;
    ResponseMapGuard guard(response);
    // SQL_DRIVER_PROMPT shows the dialog even when nothing is missing, hence before the first
    // query and with an empty response.
    if (SQL_DRIVER_PROMPT == completion)
    {
        if (!dsiConnection->PromptDialog(response, working, parentWindow, static_cast<DSI::PromptType>(0)))
        {
            return SQL_NO_DATA;
        }
    }
    for (;;)
    {
        // The previous round's settings are freed here, after the prompt has used them, so that
        // the new response does not mix with answered keys.
        ResponseMapGuard::Clear(response);
        dsiConnection->UpdateConnectionSettings(working, response);
        orvex_wstring unused;
        if (!CompareRequestResponseMaps(working, response, unused))
        {
            throw ODBCInternalException(orvex_wstring(L"DataSourceDidNotGiveProperResp"));
        }
        if (response.empty())
        {
            break;
        }
        orvex_wstring list(L"");
        for (const DSIConnSettingResponseMap::value_type& entry : response)
        {
            if (entry.second->IsRequired())
            {
                AppendToList(list, entry.first);
            }
        }
        // Optional settings alone do not cause another prompt; they are still in the response and
        // reach the merge below.
        if (list.IsEmpty())
        {
            break;
        }
        list = Braced(list);
        DSI::PromptType promptType;
        switch (completion)
        {
            case SQL_DRIVER_NOPROMPT:
                // Without permission to prompt, the first round that lacks a required key ends the
                // attempt, and the error names the missing keys.
                throw ODBCInternalException(orvex_wstring(L"NotEnoughConnInfoButDriverNoPrompt"), {list});
            case SQL_DRIVER_COMPLETE:
            case SQL_DRIVER_PROMPT:
                promptType = static_cast<DSI::PromptType>(0);
                break;
            case SQL_DRIVER_COMPLETE_REQUIRED:
                promptType = static_cast<DSI::PromptType>(1);
                break;
            default:
                throw ODBCInternalException(orvex_wstring(L"InvalidDriverComplFlag"));
        }
        if (!dsiConnection->PromptDialog(response, working, parentWindow, promptType))
        {
            return SQL_NO_DATA;
        }
    }
    UpdateSettingsWithMaps(working, response);
    return SQL_SUCCESS;
}

// The response is merged first and the edited values are applied after it, so where both hold a
// key the edited value stands.
void ConnectionSettings::UpdateSettingsWithMaps(const DSIConnSettingRequestMap& editedSettings, DSIConnSettingResponseMap& response)
{
    MergeMapContents(response);
    for (const DSIConnSettingRequestMap::value_type& entry : editedSettings)
    {
        DSIConnSettingRequestMap::const_iterator current = m_requestSettings.find(entry.first);
        if ((m_requestSettings.end() != current) && (current->second.GetWStringValue() == entry.second.GetWStringValue()))
        {
            // An unchanged value is skipped so that its result text stays as the application wrote
            // it instead of being formatted anew.
            continue;
        }
        Replace(m_requestSettings, entry.first, entry.second);
        Replace(m_resultSettings, entry.first, Variant(ConnectionSettingParser::FormatAttrValue(entry.second.GetWStringValue())));
    }
}

void ConnectionSettings::Write(const orvex_wstring& text, SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* outLength, bool& truncated)
{
    truncated = false;
    std::int16_t length = 0;
    // A null pointer takes the place of the diagnostics manager here, so truncation is reported
    // through the flag and left to the caller to act on.
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(text, true, buffer, static_cast<std::int16_t>(bufferLength), &length, nullptr, &truncated);
    if (nullptr != outLength)
    {
        *outLength = length;
    }
}

bool ConnectionSettings::GetResultConnectionString(bool& truncated, SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* outLength)
{
    truncated = false;
    // Only required settings decide. Optional ones still open do not hold back the complete
    // string; they are listed, after the required ones, only when the browse result is returned.
    if (m_requiredUnknownSettings.empty())
    {
        Write(ConnectionSettingParser::BuildConnectionString(m_resultSettings, m_isDriverFirst), buffer, bufferLength, outLength, truncated);
        return true;
    }
    orvex_wstring browse = ConnectionSettingParser::BuildConnectionString(m_requiredUnknownSettings);
    browse += ConnectionSettingParser::BuildConnectionString(m_optionalUnknownSettings);
    Write(browse, buffer, bufferLength, outLength, truncated);
    return false;
}
