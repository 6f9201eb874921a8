/*
 * Implements the CREATE TABLE statement node, which hands itself to visitors and holds a shared
 * table description.
 */
#include "SQLEngine/AETree/Statement/AECreateTable.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AECreateTable::AECreateTable(Support::SharedPtr<TableSpecification> newTable)
    : m_newTable(std::move(newTable))
{
}

void AECreateTable::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitCreateTable(this);
}

AENode* AECreateTable::Clone() const
{
    // Only the pointer is copied, so a change made to the specification through one node shows in
    // the other.
    return new AECreateTable(m_newTable);
}

AENodeType AECreateTable::GetNodeType() const
{
    return AE_NT_CREATE_TABLE;
}

Support::orvex_wstring AECreateTable::GetLogString() const
{
    return Support::orvex_wstring(L"AECreateTable");
}

} // namespace SQLEngine
} // namespace Orvex
