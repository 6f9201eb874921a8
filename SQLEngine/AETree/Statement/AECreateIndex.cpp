/*
 * Implements the CREATE INDEX statement node, which carries the index's name, columns, type and
 * uniqueness together with its table. A visitor receives the node through AcceptVisitor and can
 * read these values through the getters.
 */
#include "SQLEngine/AETree/Statement/AECreateIndex.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AECreateIndex::AECreateIndex(const Support::orvex_wstring& name, const std::vector<DSIExtIndexColumn>& columns,
    const Support::orvex_wstring& type, bool isUnique, const Support::SharedPtr<DSIExtResultSet>& table)
    : m_name(name), m_columns(columns), m_type(type), m_isUnique(isUnique), m_table(table)
{
}

void AECreateIndex::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitCreateIndex(this);
}

// Made through the value constructor, so the copy starts without execution bookkeeping.
AENode* AECreateIndex::Clone() const
{
    // The name, columns and type are copied by value, while both nodes refer to the same table
    // object.
    return new AECreateIndex(m_name, m_columns, m_type, m_isUnique, m_table);
}

AENodeType AECreateIndex::GetNodeType() const
{
    return AE_NT_CREATE_INDEX;
}

Support::orvex_wstring AECreateIndex::GetLogString() const
{
    return Support::orvex_wstring(L"AECreateIndex");
}

} // namespace SQLEngine
} // namespace Orvex
