#pragma once

#include "ODBC/Diagnostics/DiagManager.h"

#include <sql.h>

#include <string>
#include <vector>

namespace Orvex::ODBC::Test
{
// The application's view of a record: SQLSTATE and message text.
struct Record
{
    std::string state;
    std::string text;
};

// The records of a diagnostic area, as SQLGetDiagRecW gives them.
std::vector<Record> Records(DiagManager& diagnostics);

// The first record's SQLSTATE, or "" without records.
std::string FirstState(DiagManager& diagnostics);

// UTF-16 text as the driver manager passes it; the buffer lives until the next call.
std::vector<SQLWCHAR> Wide(const std::string& text);

std::string Narrow(const SQLWCHAR* text, int length);

// unixODBC's installer library stays loaded for the rest of the program, so
// that the caches it never frees remain attributable to it in the leak check.
void KeepInstallerLibraryMapped();

// ODBC passes integer attribute values in the pointer.
inline void* AsPointer(std::uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}
}
