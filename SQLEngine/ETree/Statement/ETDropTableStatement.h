#pragma once

#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/orvex_wstring.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;

// DROP TABLE: asks the data engine to drop the named table, which must exist.
class ETDropTableStatement : public ETRowCountStatement
{
public:
    // Copies the names; the context is not owned.
    ETDropTableStatement(const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema,
        const Support::orvex_wstring& table, DSIExtDataEngineContext* context);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_DROP_TABLE_STATEMENT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDropTableStatement"); }
    unsigned int GetChildCount() const override { return 0; }
    // No children: always "InvalidArgument".
    ETNode* GetChild(unsigned int index) override;

    // Drops with option 2; "TableOrViewNotFound" with the table name alone when the engine lacks
    // the table.
    void Execute() override;
    // No count: all bits set.
    std::size_t GetRowCount() override { return ~std::size_t(0); }

private:
    Support::orvex_wstring m_catalog;
    Support::orvex_wstring m_schema;
    Support::orvex_wstring m_table;
    DSIExtDataEngineContext* m_context;
};

} // namespace SQLEngine
} // namespace Orvex
