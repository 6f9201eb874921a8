/*
 * Builds the DROP TABLE node from three names, sends a visitor to VisitDropTable, and clones
 * itself by running the ordinary constructor again on the stored names, which are all the state
 * this class adds to its base.
 */
#include "SQLEngine/AETree/Statement/AEDropTable.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEDropTable::AEDropTable(
    const Support::orvex_wstring& catalog, const Support::orvex_wstring& schema, const Support::orvex_wstring& table)
    : m_catalog(catalog), m_schema(schema), m_table(table)
{
}

void AEDropTable::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitDropTable(this);
}

AENode* AEDropTable::Clone() const
{
    return new AEDropTable(m_catalog, m_schema, m_table);
}

AENodeType AEDropTable::GetNodeType() const
{
    return AE_NT_DROP_TABLE;
}

Support::orvex_wstring AEDropTable::GetLogString() const
{
    return Support::orvex_wstring(L"AEDropTable");
}

} // namespace SQLEngine
} // namespace Orvex
