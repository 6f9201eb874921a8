#pragma once

#include "SQLEngine/DSIExt/TableSpecification.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/SharedPtr.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;

// CREATE TABLE: asks the data engine to make the specified table, unless it exists already.
class ETCreateTableStatement : public ETRowCountStatement
{
public:
    // The context is not owned. "InvalidArgument" for a null table definition.
    ETCreateTableStatement(DSIExtDataEngineContext* context, Support::SharedPtr<TableSpecification> table);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_CREATE_TABLE_STATEMENT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCreateTableStatement"); }
    unsigned int GetChildCount() const override { return 0; }
    // No children: always "InvalidArgument".
    ETNode* GetChild(unsigned int index) override;

    // "TableOrViewAlreadyExists" with the table name when the engine has the table.
    void Execute() override;
    // No count: all bits set.
    std::size_t GetRowCount() override { return ~std::size_t(0); }

private:
    DSIExtDataEngineContext* m_context;
    Support::SharedPtr<TableSpecification> m_table;
};

} // namespace SQLEngine
} // namespace Orvex
