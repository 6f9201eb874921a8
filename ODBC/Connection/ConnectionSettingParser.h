#pragma once

#include "DSI/DSIConnSettingMaps.h"
#include "Support/orvex_wstring.h"

namespace Orvex
{
namespace ODBC
{
// The two keys the ODBC layer knows itself, and the pair punctuation.
inline const wchar_t* const DRIVER_STR = L"DRIVER";
inline const wchar_t* const DSN_STR = L"DSN";
inline const wchar_t* const KEYVALUE_SEPARATOR_STR = L"=";
inline const wchar_t* const KEYVALUE_TERMINATOR_STR = L";";

// Browse maps hold the settings by value.
typedef std::map<Support::orvex_wstring, Support::ConnectionSetting, DSI::DSISettingNameLess> ConnectionSettingMap;

// Turns connection strings into key/value maps and maps back into connection
// strings. Knows no key but DRIVER and DSN.
class ConnectionSettingParser
{
public:
    // Adds every key not yet in `values` to both maps: `values` gets the
    // unescaped text, `raw` the text as written. True when DRIVER came before
    // DSN. A malformed string throws "InvalidConnStr"; what was added stays.
    static bool ParseConnectionString(
        const Support::orvex_wstring& connectionString,
        DSI::DSIConnSettingRequestMap& values,
        DSI::DSIConnSettingRequestMap& raw);

    // The value as it must be written inside a connection string.
    static Support::orvex_wstring FormatAttrValue(const Support::orvex_wstring& value);

    // Values are written as stored; the DRIVER (driverFirst) or DSN pair leads.
    static Support::orvex_wstring BuildConnectionString(
        const DSI::DSIConnSettingRequestMap& settings,
        bool driverFirst);

    // The browse result: "*" marks optional settings, ":label" follows the key.
    static Support::orvex_wstring BuildConnectionString(const ConnectionSettingMap& settings);

    ConnectionSettingParser() = delete;
};
}
}
