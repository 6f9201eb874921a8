/*
 * Supplies table nodes with a result set that has names and column descriptions but never a row,
 * so no data engine is needed. MakeResultSet wraps one for sharing and MakeTable puts a node on
 * top. A test that watches the table's lifetime creates the set directly and sets m_deleted before
 * handing it to a SharedPtr.
 */
#pragma once

#include "AERelationalTestNodes.h"

#include "DSI/DSIResultSetColumns.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/DSIExt/DSIExtSimpleResultSet.h"

#include <map>
#include <string>
#include <vector>

// A data-engine table with names and columns and no rows, for the nodes over base tables.
namespace AETestNodes {

using Orvex::DSI::DSIResultSetColumns;
using Orvex::SQLEngine::DSIExtResultSet;
using Orvex::SQLEngine::DSIExtSimpleResultSet;

class FakeResultSet : public DSIExtSimpleResultSet
{
public:
    // Without a column list the table describes no columns at all (null select columns).
    FakeResultSet(std::string catalog, std::string schema, std::string table, const std::vector<ColumnDef>& columns,
        bool hasColumnList = true)
        : m_catalog(std::move(catalog)), m_schema(std::move(schema)), m_table(std::move(table))
    {
        // An empty definition list still creates a column object with a count of zero; only a
        // false flag leaves GetSelectColumns() null.
        if (hasColumnList)
        {
            m_columns.Attach(new DSIResultSetColumns());
            for (const ColumnDef& def : columns)
            {
                m_columns->AddColumn(MakeColumn(def));
            }
        }
    }

    ~FakeResultSet() override
    {
        // The flag belongs to the test and must outlive the last share of this set. Left null,
        // destruction goes unreported.
        if (m_deleted)
        {
            *m_deleted = true;
        }
    }

    bool RetrieveData(std::uint16_t, Orvex::Support::SqlData*, std::intptr_t, std::intptr_t) override { return false; }
    bool HasRowCount() override { return true; }
    std::uintptr_t GetRowCount() override { return 0; }
    // The set keeps ownership, so the pointer is good only while the set lives.
    Orvex::DSI::IColumns* GetSelectColumns() override { return m_columns.Get(); }
    void GetCatalogName(orvex_wstring& out) override { out = orvex_wstring(m_catalog); }
    void GetSchemaName(orvex_wstring& out) override { out = orvex_wstring(m_schema); }
    void GetTableName(orvex_wstring& out) override { out = orvex_wstring(m_table); }

    void SetDataNeeded(std::uint16_t column, bool needed) override
    {
        // Recorded for the tests, then forwarded because GetDataNeeded() is answered by the base
        // class.
        m_needed[column] = needed;
        DSIExtSimpleResultSet::SetDataNeeded(column, needed);
    }

    // Set to true when the table is destroyed.
    bool* m_deleted = nullptr;
    // Holds just the columns that were asked about, so a missing entry differs from one set to
    // false.
    std::map<std::uint16_t, bool> m_needed;
    int m_closes = 0;

protected:
    void DoCloseCursor() override { ++m_closes; }
    void MoveToBeforeFirstRow() override {}
    bool MoveToNextRow() override { return false; }

private:
    std::string m_catalog;
    std::string m_schema;
    std::string m_table;
    AutoPtr<DSIResultSetColumns> m_columns;
};

inline SharedPtr<DSIExtResultSet> MakeResultSet(std::string catalog, std::string schema, std::string table,
    const std::vector<ColumnDef>& columns)
{
    return SharedPtr<DSIExtResultSet>(
        new FakeResultSet(std::move(catalog), std::move(schema), std::move(table), columns));
}

// A base table node over a fresh fake table, optionally under a correlation name.
inline AutoPtr<AETable> MakeTable(std::string catalog, std::string schema, std::string table,
    const std::vector<ColumnDef>& columns, const std::string& correlationName = std::string())
{
    AutoPtr<AETable> node(new AETable(MakeResultSet(std::move(catalog), std::move(schema), std::move(table), columns)));
    // Without a correlation name the node keeps showing catalog, schema and table; setting x would
    // reduce them to "||x".
    if (!correlationName.empty())
    {
        node->SetCorName(orvex_wstring(correlationName));
    }
    return node;
}

} // namespace AETestNodes
