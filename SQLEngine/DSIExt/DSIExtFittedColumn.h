#pragma once

#include "DSI/IColumn.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// A column as a sorted catalog result keeps it: the given column in everything but its column
// size, which for a variable-length (not long-data) type is the size of the widest value the
// result holds. The storage's rows have a fixed slot per column sized from the column size, so
// a slot sized from the declared width (4000 characters for COLUMN_DEF) would cost every row
// the declared width whatever its values are.
class DSIExtFittedColumn : public DSI::IColumn
{
public:
    // column is not owned and must outlive this one; widestValueBytes is the byte length of
    // the column's longest non-NULL value (0 when it has none).
    DSIExtFittedColumn(DSI::IColumn* column, std::uint32_t widestValueBytes);

    // The size that holds the widest value whole: bytes for character and binary types,
    // code units for wide character types; the given column's size for the other types.
    std::uintptr_t GetColumnSize() override;

    std::int32_t GetSearchable() override;
    void GetLabel(Support::orvex_wstring& out) override;
    void GetName(Support::orvex_wstring& out) override;
    void GetTableName(Support::orvex_wstring& out) override;
    void GetCatalogName(Support::orvex_wstring& out) override;
    void GetSchemaName(Support::orvex_wstring& out) override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    std::int32_t GetUpdatable() override;
    void LogColumn(Support::ILogger* log) override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    DSI::DSINullable IsNullable() override;
    bool IsUnnamed() override;
    bool IsSortable() override;
    std::int32_t GetCollatingCoercibility() override;
    DSI::DSICollatingSequence& GetCollatingSequence() override;

private:
    DSI::IColumn* m_column;
    std::uintptr_t m_columnSize;
};

} // namespace SQLEngine
} // namespace Orvex
