/*
 * Declares the IColumn implementation that keeps its answers in two heap objects. Both must be
 * given at construction, since the getters use them without a null check, and both live as long as
 * the column.
 */
#pragma once

#include "DSI/IColumn.h"

#include <memory>

namespace Orvex::DSI {

// A column made of a type description and a column description, owning both.
class DSIColumn : public IColumn
{
public:
    // Both objects must come from new and have no other owner, because unique_ptr will delete
    // them.
    DSIColumn(Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata);

    // Defined in the source file, where SqlTypeMetadata is a complete type, as deleting it
    // requires.
    virtual ~DSIColumn();

    virtual std::uintptr_t GetColumnSize() override;

    virtual std::int32_t GetSearchable() override;

    virtual void GetLabel(Support::orvex_wstring& out) override;

    virtual void GetName(Support::orvex_wstring& out) override;

    virtual void GetTableName(Support::orvex_wstring& out) override;

    virtual void GetCatalogName(Support::orvex_wstring& out) override;

    virtual void GetSchemaName(Support::orvex_wstring& out) override;

    virtual Support::SqlTypeMetadata* GetMetadata() override;

    virtual DSIColumnMetadata* GetColumnMetadata() override;

    virtual std::int32_t GetUpdatable() override;

    virtual void LogColumn(Support::ILogger* log) override;

    virtual bool IsAutoUnique() override;

    virtual bool IsCaseSensitive() override;

    virtual DSINullable IsNullable() override;

    virtual bool IsUnnamed() override;

    virtual bool IsSortable() override;

    virtual std::int32_t GetCollatingCoercibility() override;

    virtual DSICollatingSequence& GetCollatingSequence() override;

private:
    // A unique_ptr member also makes the column non-copyable.
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<DSIColumnMetadata> m_columnMetadata;
};

} // namespace Orvex::DSI
