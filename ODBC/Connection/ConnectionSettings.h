#pragma once

#include "ODBC/Connection/ConnectionSettingParser.h"

#include <sql.h>

namespace Orvex
{
namespace ODBC
{
class Connection;

// The settings of one connection attempt: the application's connection
// string, the DSN entry, the DSI connection's verdict on each key and the
// prompt. It drives the prompt loop of SQLDriverConnect, merges the answers
// of successive SQLBrowseConnect calls and builds the string that goes back.
class ConnectionSettings
{
public:
    ConnectionSettings();

    // Parses the string and, unless DRIVER comes before DSN, merges the DSN entry.
    explicit ConnectionSettings(const Support::orvex_wstring& connectionString);

    // For SQLConnect: the given user id and password win over the entry's.
    ConnectionSettings(
        const Support::orvex_wstring& dsn,
        const Support::orvex_wstring& uid,
        const Support::orvex_wstring& pwd);

    ~ConnectionSettings();

    ConnectionSettings(const ConnectionSettings&) = delete;

    // A copy owned by the caller.
    ConnectionSettings* Clone() const;

    ConnectionSettings& operator=(const ConnectionSettings& other);

    bool IsSettingClear() const { return m_isSettingClear; }

    bool IsRequiredUnknownSettingsEmpty() const { return m_requiredUnknownSettings.empty(); }

    DSI::DSIConnSettingRequestMap& RetrieveAllSettings() { return m_requestSettings; }

    // "{[KEY1] [KEY2]}" of the required settings still missing.
    Support::orvex_wstring GetMissingRequiredSettingsAsString() const;

    void LoadSettings(const Support::orvex_wstring& connectionString);

    // Keys already present keep their values.
    void MergeMapContents(const DSI::DSIConnSettingRequestMap& settings);

    // Rebuilds the unknown settings, takes over settled values and frees the
    // response's settings.
    void MergeMapContents(DSI::DSIConnSettingResponseMap& response);

    // A further browse call's string; false (nothing merged) when it names a
    // key the data source does not want or a value it does not allow.
    bool AddAdditionalSettings(Connection* connection, const Support::orvex_wstring& connectionString);

    bool CheckRequestCSMap(Connection* connection, const DSI::DSIConnSettingRequestMap& candidate);

    void ClearAllSettings();

    void ClearRequiredAndOptionalSettings();

    void RemoveExceptDSNOrDriver();

    void RemoveUidPwdSettings();

    // 08001 "UnableToEstConn" when the data source asks again for a key the
    // application gave.
    void UpdateSettings(Connection* connection);

    // SQL_SUCCESS when the settings are complete, SQL_NO_DATA when a prompt
    // was cancelled (always, where there is no dialog).
    SQLRETURN UpdateSettingsWithDialog(Connection* connection, void* parentWindow, SQLUSMALLINT completion);

    void UpdateSettingsWithMaps(
        const DSI::DSIConnSettingRequestMap& editedSettings,
        DSI::DSIConnSettingResponseMap& response);

    // True with the whole connection string, false with the browse result of
    // the settings still wanted. Lengths count characters.
    bool GetResultConnectionString(bool& truncated, SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* outLength);

private:
    void ReadDataSource();

    void Write(const Support::orvex_wstring& text, SQLWCHAR* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* outLength, bool& truncated);

    DSI::DSIConnSettingRequestMap m_requestSettings;

    ConnectionSettingMap m_requiredUnknownSettings;

    ConnectionSettingMap m_optionalUnknownSettings;

    DSI::DSIConnSettingRequestMap m_resultSettings;

    bool m_isSettingClear;

    bool m_isDriverFirst;
};
}
}
