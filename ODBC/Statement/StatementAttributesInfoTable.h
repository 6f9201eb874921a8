#pragma once

#include "Support/AttributeData.h"

namespace Orvex
{
namespace ODBC
{
struct StatementAttributeRow
{
    long id;
    Support::AttributeType type;
    bool isODBCKept;
    bool isDSIKept;
    bool isReadOnly;
    bool isDescHeader;
    bool isDescHandle;
    // The data source may put a similar value in place of one it refuses.
    bool isSubstitutable;
};

// The statement attributes the ODBC layer knows, in attribute order: where
// each is kept, whether it is read-only and whether it may be substituted.
constexpr StatementAttributeRow STATEMENT_ATTRIBUTES[] = {
    {-2, Support::ATTR_UINT_NATIVE, true, false, false, false, false, false}, // SQL_ATTR_CURSOR_SENSITIVITY
    {-1, Support::ATTR_UINT_NATIVE, true, false, false, false, false, false}, // SQL_ATTR_CURSOR_SCROLLABLE
    {0, Support::ATTR_UINT_NATIVE, false, true, false, false, false, true}, // SQL_ATTR_QUERY_TIMEOUT
    {1, Support::ATTR_UINT_NATIVE, false, true, false, false, false, true}, // SQL_ATTR_MAX_ROWS
    {2, Support::ATTR_UINT_NATIVE, true, false, false, false, false, false}, // SQL_ATTR_NOSCAN
    {3, Support::ATTR_UINT_NATIVE, false, true, false, false, false, true}, // SQL_ATTR_MAX_LENGTH
    {4, Support::ATTR_UINT_NATIVE, true, false, true, false, false, false}, // SQL_ATTR_ASYNC_ENABLE
    {5, Support::ATTR_UINT_NATIVE, false, false, false, true, false, false}, // SQL_ATTR_ROW_BIND_TYPE
    {6, Support::ATTR_UINT_NATIVE, true, false, false, false, false, true}, // SQL_ATTR_CURSOR_TYPE
    {7, Support::ATTR_UINT_NATIVE, true, false, false, false, false, true}, // SQL_ATTR_CONCURRENCY
    {9, Support::ATTR_UINT32, true, false, false, false, false, false}, // SQL_ROWSET_SIZE
    {11, Support::ATTR_UINT_NATIVE, false, true, false, false, false, true}, // SQL_ATTR_RETRIEVE_DATA
    {12, Support::ATTR_UINT_NATIVE, true, false, false, false, false, false}, // SQL_ATTR_USE_BOOKMARKS
    {14, Support::ATTR_UINT_NATIVE, true, false, true, false, false, false}, // SQL_ATTR_ROW_NUMBER
    {15, Support::ATTR_UINT_NATIVE, true, false, false, false, false, false}, // SQL_ATTR_ENABLE_AUTO_IPD
    {17, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_PARAM_BIND_OFFSET_PTR
    {18, Support::ATTR_UINT_NATIVE, false, false, false, true, false, false}, // SQL_ATTR_PARAM_BIND_TYPE
    {19, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_PARAM_OPERATION_PTR
    {20, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_PARAM_STATUS_PTR
    {21, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_PARAMS_PROCESSED_PTR
    {22, Support::ATTR_UINT_NATIVE, false, false, false, true, false, false}, // SQL_ATTR_PARAMSET_SIZE
    {23, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_ROW_BIND_OFFSET_PTR
    {24, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_ROW_OPERATION_PTR
    {25, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_ROW_STATUS_PTR
    {26, Support::ATTR_POINTER, false, false, false, true, false, false}, // SQL_ATTR_ROWS_FETCHED_PTR
    {27, Support::ATTR_UINT_NATIVE, false, false, false, true, false, true}, // SQL_ATTR_ROW_ARRAY_SIZE
    {10010, Support::ATTR_POINTER, false, false, false, false, true, false}, // SQL_ATTR_APP_ROW_DESC
    {10011, Support::ATTR_POINTER, false, false, false, false, true, false}, // SQL_ATTR_APP_PARAM_DESC
    {10012, Support::ATTR_POINTER, false, false, true, false, true, false}, // SQL_ATTR_IMP_ROW_DESC
    {10013, Support::ATTR_POINTER, false, false, true, false, true, false}, // SQL_ATTR_IMP_PARAM_DESC
    {10014, Support::ATTR_UINT_NATIVE, true, false, false, false, false, false}, // SQL_ATTR_METADATA_ID
};
}
}
