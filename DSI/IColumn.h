#pragma once

#include "DSI/DSIColumnMetadata.h"

#include <cstdint>

namespace Orvex::Support {
class ILogger;
class SqlTypeMetadata;
} // namespace Orvex::Support

namespace Orvex::DSI {

// The description of one result column.
class IColumn
{
public:
    virtual ~IColumn() {}

    // The ODBC column size.
    virtual std::uintptr_t GetColumnSize() = 0;

    virtual std::int32_t GetSearchable() = 0;

    virtual void GetLabel(Support::orvex_wstring& out) = 0;

    virtual void GetName(Support::orvex_wstring& out) = 0;

    virtual void GetTableName(Support::orvex_wstring& out) = 0;

    virtual void GetCatalogName(Support::orvex_wstring& out) = 0;

    virtual void GetSchemaName(Support::orvex_wstring& out) = 0;

    // Not owned by the caller.
    virtual Support::SqlTypeMetadata* GetMetadata() = 0;

    // Not owned by the caller.
    virtual DSIColumnMetadata* GetColumnMetadata() = 0;

    virtual std::int32_t GetUpdatable() = 0;

    virtual void LogColumn(Support::ILogger* log) = 0;

    virtual bool IsAutoUnique() = 0;

    virtual bool IsCaseSensitive() = 0;

    virtual DSINullable IsNullable() = 0;

    virtual bool IsUnnamed() = 0;

    virtual bool IsSortable() = 0;

    virtual std::int32_t GetCollatingCoercibility() = 0;

    virtual DSICollatingSequence& GetCollatingSequence() = 0;
};

} // namespace Orvex::DSI
