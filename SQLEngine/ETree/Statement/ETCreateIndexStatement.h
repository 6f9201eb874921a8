#pragma once

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

#include <cstddef>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;

// CREATE INDEX: asks the table's result set to make the index, unless the table has one of that
// name.
class ETCreateIndexStatement : public ETRowCountStatement
{
public:
    // Copies the name, the columns and the type text (passed on unread); the context is not owned. "InvalidArgument" for a null table.
    ETCreateIndexStatement(const Support::orvex_wstring& name, const std::vector<DSIExtIndexColumn>& columns,
        const Support::orvex_wstring& type, bool isUnique, Support::SharedPtr<DSIExtResultSet> table,
        DSIExtDataEngineContext* context);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_CREATE_INDEX_STATEMENT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETCreateIndexStatement"); }
    unsigned int GetChildCount() const override { return 0; }
    // No children: always "InvalidArgument".
    ETNode* GetChild(unsigned int index) override;

    // "IndexAlreadyExists" with the index name when the table's list knows the name.
    void Execute() override;
    // No count: all bits set.
    std::size_t GetRowCount() override { return ~std::size_t(0); }

private:
    Support::orvex_wstring m_name;
    std::vector<DSIExtIndexColumn> m_columns;
    Support::orvex_wstring m_type;
    bool m_isUnique;
    Support::SharedPtr<DSIExtResultSet> m_table;
    DSIExtDataEngineContext* m_context;
};

} // namespace SQLEngine
} // namespace Orvex
