#pragma once

#include "SQLEngine/DSIExt/DSIExtResultSet.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "Support/SharedPtr.h"
#include "Support/orvex_wstring.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

class DSIExtDataEngineContext;

// DROP INDEX: asks the table's result set to drop the index of that name, which must exist.
class ETDropIndexStatement : public ETRowCountStatement
{
public:
    // Copies the name; the context is not owned. "InvalidArgument" for a null table.
    ETDropIndexStatement(const Support::orvex_wstring& name, Support::SharedPtr<DSIExtResultSet> table,
        DSIExtDataEngineContext* context);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_DROP_INDEX_STATEMENT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDropIndexStatement"); }
    unsigned int GetChildCount() const override { return 0; }
    // No children: always "InvalidArgument".
    ETNode* GetChild(unsigned int index) override;

    // Hands the result set the index's own description; "IndexNotFound" with the name when the
    // table's list does not know it.
    void Execute() override;
    // No count: all bits set.
    std::size_t GetRowCount() override { return ~std::size_t(0); }

private:
    Support::orvex_wstring m_name;
    Support::SharedPtr<DSIExtResultSet> m_table;
    DSIExtDataEngineContext* m_context;
};

} // namespace SQLEngine
} // namespace Orvex
