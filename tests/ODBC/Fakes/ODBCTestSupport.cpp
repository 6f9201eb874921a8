/*
 * Converts between the UTF-16 buffers of the ODBC calls and plain strings that tests can compare,
 * and reads diagnostics through the same call an application uses. It also holds the hooks for the
 * leak check.
 */
#include "ODBC/Fakes/ODBCTestSupport.h"

#include "Support/orvex_wstring.h"

#include <dlfcn.h>

using namespace Orvex::ODBC::Test;

// The installer's own caches are left out of the leak check.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libodbcinst\n";
}

void Orvex::ODBC::Test::KeepInstallerLibraryMapped()
{
    // RTLD_NODELETE keeps the library mapped even after a later dlclose, so the returned handle
    // need not be kept.
    dlopen(ORVEX_ODBCINST_LIBRARY, RTLD_NOW | RTLD_NODELETE);
}

std::vector<Record> Orvex::ODBC::Test::Records(DiagManager& diagnostics)
{
    std::vector<Record> records;
    // Diagnostic records count from 1, and the first number that yields no record ends the loop:
    // two records take three calls.
    for (SQLSMALLINT number = 1;; ++number)
    {
        SQLWCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLWCHAR text[1024] = {0};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(diagnostics.SQLGetDiagRecW(number, state, &native, text, 1024, &length)))
        {
            records.push_back({Narrow(state, 5), Narrow(text, length)});
            continue;
        }
        return records;
    }
}

std::string Orvex::ODBC::Test::FirstState(DiagManager& diagnostics)
{
    std::vector<Record> records = Records(diagnostics);
    return records.empty() ? std::string() : records.front().state;
}

std::vector<SQLWCHAR> Orvex::ODBC::Test::Wide(const std::string& text)
{
    const Support::orvex_wstring wide(
        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), Support::ENC_UTF_8);
    std::vector<SQLWCHAR> units(wide.GetConstBuffer(), wide.GetConstBuffer() + wide.GetLength());
    // The terminator lets callers pass SQL_NTS as the length; "abc" gives four units.
    units.push_back(0);
    return units;
}

std::string Orvex::ODBC::Test::Narrow(const SQLWCHAR* text, int length)
{
    // The length counts UTF-16 units but the constructor takes bytes, so a five-unit SQLSTATE is
    // read as 10 bytes.
    return Support::orvex_wstring(reinterpret_cast<const unsigned char*>(text), length * 2, Support::ENC_UTF_16LE)
        .GetAsUTF8();
}
