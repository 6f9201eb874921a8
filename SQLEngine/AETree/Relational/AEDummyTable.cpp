/*
 * Implements the leaf relation that stands where a query block has no table to read.
 */
#include "SQLEngine/AETree/Relational/AEDummyTable.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

AEDummyTable::AEDummyTable() : m_indexes(false)
{
}

// The index list is built afresh with the same argument as in the default constructor, not copied
// from the source.
AEDummyTable::AEDummyTable(const AEDummyTable& other) : AETerminalExprT(other), m_indexes(false)
{
}

void AEDummyTable::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitDummyTable(this);
}

AENode* AEDummyTable::Clone() const
{
    return new AEDummyTable(*this);
}

AENodeType AEDummyTable::GetNodeType() const
{
    return AE_NT_DUMMY_TABLE;
}

Support::orvex_wstring AEDummyTable::GetLogString() const
{
    return Support::orvex_wstring(L"AEDummyTable");
}

bool AEDummyTable::IsEqual(const AENode* other) const
{
    // The node type alone decides; null compares unequal.
    return other && other->GetNodeType() == AE_NT_DUMMY_TABLE;
}

} // namespace SQLEngine
} // namespace Orvex
