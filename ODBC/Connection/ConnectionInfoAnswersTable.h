#pragma once

#include "Support/AttributeData.h"

#include <cstdint>

namespace Orvex
{
namespace ODBC
{
struct ConnectionInfoAnswer
{
    std::uint16_t infoType;
    Support::AttributeType type;
    std::int64_t number;
    const wchar_t* text;
};

// The SQLGetInfo answers the connection gives itself, over those of the data
// source. SQL_DATA_SOURCE_NAME and SQL_GETDATA_EXTENSIONS are added at run time.
constexpr ConnectionInfoAnswer CONNECTION_INFO_ANSWERS[] = {
    {8, Support::ATTR_INT32, 1, nullptr},      // SQL_FETCH_DIRECTION: SQL_FD_FETCH_NEXT
    {9, Support::ATTR_INT16, 2, nullptr},      // SQL_ODBC_API_CONFORMANCE: SQL_OAC_LEVEL2
    {12, Support::ATTR_INT16, 0, nullptr},     // SQL_ODBC_SAG_CLI_CONFORMANCE: SQL_OSCC_NOT_COMPLIANT
    {43, Support::ATTR_INT32, 3, nullptr},     // SQL_SCROLL_CONCURRENCY: read-only and lock
    {44, Support::ATTR_UINT32, 1, nullptr},    // SQL_SCROLL_OPTIONS: SQL_SO_FORWARD_ONLY
    {78, Support::ATTR_INT32, 2, nullptr},     // SQL_LOCK_TYPES: SQL_LCK_EXCLUSIVE
    {79, Support::ATTR_INT32, 0, nullptr},     // SQL_POS_OPERATIONS
    {80, Support::ATTR_INT32, 0, nullptr},     // SQL_POSITIONED_STATEMENTS
    {83, Support::ATTR_INT32, 3, nullptr},     // SQL_STATIC_SENSITIVITY: additions and deletions
    {111, Support::ATTR_WSTRING, 0, L"N"},     // SQL_NEED_LONG_DATA_LEN
};
}
}
