#pragma once

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace ImpalaODBC {

class ImpalaClient;

// A table as DESCRIBE reported it: its columns and no rows. The engine resolves names and
// types against it; the rows live on the server, where every statement is sent regenerated.
class ImpalaPlaceholderTable : public SQLEngine::DSIExtSimpleResultSet
{
public:
    // Takes the columns over; every column carries the table's catalog, schema and name.
    ImpalaPlaceholderTable(ImpalaClient& in_client, DSI::DSIResultSetColumns* in_columns);

    ~ImpalaPlaceholderTable() override;

    bool RetrieveData(std::uint16_t in_column, Support::SqlData* io_value, std::intptr_t in_offset,
        std::intptr_t in_maxSize) override;

    bool HasRowCount() override;

    // All bits set: the count is unknown.
    std::uintptr_t GetRowCount() override;

    DSI::IColumns* GetSelectColumns() override;

    // The names of the first column; a table without columns raises "InvalidColumnNum".
    void GetCatalogName(Support::orvex_wstring& out_name) override;
    void GetSchemaName(Support::orvex_wstring& out_name) override;
    void GetTableName(Support::orvex_wstring& out_name) override;

protected:
    void DoCloseCursor() override;
    void MoveToBeforeFirstRow() override;
    bool MoveToNextRow() override;

private:
    ImpalaClient& m_client;
    Support::AutoPtr<DSI::DSIResultSetColumns> m_columns;
};

} // namespace ImpalaODBC
} // namespace Orvex
