/*
 * Implements the DROP INDEX statement node, which passes itself to visitors and keeps an index
 * name with its table.
 */
#include "SQLEngine/AETree/Statement/AEDropIndex.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AEDropIndex::AEDropIndex(const Support::orvex_wstring& name, Support::SharedPtr<DSIExtResultSet> table)
    : m_name(name), m_table(std::move(table))
{
}

void AEDropIndex::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitDropIndex(this);
}

AENode* AEDropIndex::Clone() const
{
    // The name is duplicated but the table is shared, so cloning does not open or copy the table.
    return new AEDropIndex(m_name, m_table);
}

AENodeType AEDropIndex::GetNodeType() const
{
    return AE_NT_DROP_INDEX;
}

Support::orvex_wstring AEDropIndex::GetLogString() const
{
    return Support::orvex_wstring(L"AEDropIndex");
}

} // namespace SQLEngine
} // namespace Orvex
