/*
 * Supplies the compile-time rows from which ConnectionAttributesInfo builds its lookups; a
 * connection attribute is added by adding a row.
 */
#pragma once

#include "Support/AttributeData.h"

namespace Orvex
{
namespace ODBC
{
struct ConnectionAttributeRow
{
    long id;
    // Decides how the application's input is converted when the attribute is set.
    Support::AttributeType type;
    // True when the ODBC layer keeps the value itself; such an id must also be named in IsKeptHere
    // in ConnectionAttributes.cpp.
    bool isNonDSI;
    // True makes ConnectionAttributes::SetAttribute fail with HY092; reading is unaffected.
    bool isReadOnly;
};

// The ODBC connection attributes, with who holds them.
constexpr ConnectionAttributeRow CONNECTION_ATTRIBUTES[] = {
    {4, Support::ATTR_UINT_NATIVE, true, false},    // SQL_ATTR_ASYNC_ENABLE
    {10014, Support::ATTR_UINT32, true, false},     // SQL_ATTR_METADATA_ID
    {10001, Support::ATTR_UINT32, false, true},     // SQL_ATTR_AUTO_IPD
    {1209, Support::ATTR_UINT32, false, true},      // SQL_ATTR_CONNECTION_DEAD
    {101, Support::ATTR_UINT32, false, false},      // SQL_ATTR_ACCESS_MODE
    {102, Support::ATTR_UINT32, false, false},      // SQL_ATTR_AUTOCOMMIT
    {103, Support::ATTR_UINT32, false, false},      // SQL_ATTR_LOGIN_TIMEOUT
    {108, Support::ATTR_UINT32, false, false},      // SQL_ATTR_TXN_ISOLATION
    {109, Support::ATTR_WSTRING, false, false},     // SQL_ATTR_CURRENT_CATALOG
    {111, Support::ATTR_UINT_NATIVE, false, false}, // SQL_ATTR_QUIET_MODE
    {112, Support::ATTR_UINT32, false, false},      // SQL_ATTR_PACKET_SIZE
    {113, Support::ATTR_UINT32, false, false},      // SQL_ATTR_CONNECTION_TIMEOUT
    {115, Support::ATTR_INT32, false, false},       // SQL_ATTR_ANSI_APP
};
}
}
