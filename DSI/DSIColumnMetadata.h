#pragma once

#include "DSI/DSICollatingSequence.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex::DSI {

// The ODBC SQL_NO_NULLS, SQL_NULLABLE and SQL_NULLABLE_UNKNOWN.
enum DSINullable : std::int32_t
{
    DSI_NO_NULLS = 0,
    DSI_NULLABLE = 1,
    DSI_NULLABLE_UNKNOWN = 2
};

// The description of a column beyond its type.
struct DSIColumnMetadata
{
    DSICollatingSequence m_collatingSequence;
    Support::orvex_wstring m_label;  // the null string until set
    Support::orvex_wstring m_name = Support::orvex_wstring(L"");
    Support::orvex_wstring m_tableName = Support::orvex_wstring(L"");
    Support::orvex_wstring m_schemaName = Support::orvex_wstring(L"");
    Support::orvex_wstring m_catalogName = Support::orvex_wstring(L"");
    DSINullable m_nullable = DSI_NULLABLE_UNKNOWN;
    std::int32_t m_searchable = 3;   // SQL_DESC_SEARCHABLE: searchable
    std::int32_t m_updatable = 0;    // SQL_DESC_UPDATABLE: read-only
    std::int32_t m_collatingCoercibility = 2;
    std::uint32_t m_columnLength = 0;  // handed to the type's GetColumnSize
    bool m_autoUnique = false;
    bool m_caseSensitive = false;
    bool m_unnamed = true;
    bool m_sortable = true;
};

} // namespace Orvex::DSI
