#pragma once

#include "DSI/DSIConnSettingMaps.h"

#include <cstddef>
#include <string>

namespace Orvex
{
namespace ODBC
{
// The installer function of the driver manager's installer library, as the
// ODBC installer API defines it.
typedef int (*SQLGetPrivateProfileStringFunction)(
    const char* section,
    const char* entry,
    const char* defaultValue,
    char* buffer,
    int bufferSize,
    const char* fileName);

// Reads the keys and values of one section of the driver manager's
// data-source file through the installer library, so that the driver sees a
// DSN exactly as the driver manager does.
class ODBCIniReader
{
public:
    // The first buffer size, and the size beyond which a key list or value is
    // refused ("DSNEntryTooLong") instead of being cut.
    static constexpr int INITIAL_BUFFER_SIZE = 4096;
    static constexpr int MAX_BUFFER_SIZE = 1 << 20;

    // Adds the section's entries to `settings`; `isODBCIni` chooses
    // "odbc.ini" over "odbcinst.ini". Throws "NoSQLGetPrivateProfileString"
    // when the installer function cannot be found.
    static void GetKeyValuePairs(
        bool isODBCIni,
        const Support::orvex_wstring& section,
        DSI::DSIConnSettingRequestMap& settings);

    // The reading loop over a found installer function.
    template <typename Function, typename String>
    static void GetKeyValuePairsT(
        Function function,
        const String& section,
        const String& fileName,
        DSI::DSIConnSettingRequestMap& settings);

    ODBCIniReader() = delete;
};
}
}
