/*
 * Implements the grouping node of a query tree, which owns an operand relation, a required
 * aggregation list and an optional grouping list. Both constructors refuse a null aggregation list
 * and make this node the parent of the lists it holds. Column calls are answered from the
 * aggregation list alone, while tree walks reach the operand and both lists through GetChildCount
 * and GetChild, which agree because both ask HasGroupingList.
 */
#include "SQLEngine/AETree/Relational/AEAggregate.h"

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* AGGREGATE_SOURCE_PATH = "AETree/Relational/AEAggregate";
}

AEAggregate::AEAggregate(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<AEValueList> groupingList,
    const OrdinalReferenceMap& ordinalReferenceMap, Support::AutoPtr<AEValueList> aggregationList,
    AEQueryScope* scope)
    : AEUnaryRelationalExpr(std::move(operand)),
      m_groupingList(std::move(groupingList)),
      m_ordinalReferenceMap(ordinalReferenceMap),
      m_aggregationList(std::move(aggregationList)),
      m_scope(scope)
{
    // A throw here frees the operand and both lists with the members already built.
    if (!m_aggregationList)
    {
        SE_THROW_INVALID_ARG(AGGREGATE_SOURCE_PATH);
    }
    m_aggregationList->SetParent(this);
    if (m_groupingList)
    {
        m_groupingList->SetParent(this);
    }
    AESemantics::CanDynParamInferType(this);
}

// Clones the lists, so each copy owns its own, but shares the scope pointer: a copy still refers
// to the scope of its source. The cloned lists need their parent set to the new node.
AEAggregate::AEAggregate(const AEAggregate& other)
    : AEUnaryRelationalExpr(other),
      m_groupingList(AECloneChild(other.m_groupingList)),
      m_ordinalReferenceMap(other.m_ordinalReferenceMap),
      m_aggregationList(AECloneChild(other.m_aggregationList)),
      m_scope(other.m_scope)
{
    if (!m_aggregationList)
    {
        SE_THROW_INVALID_ARG(AGGREGATE_SOURCE_PATH);
    }
    m_aggregationList->SetParent(this);
    if (m_groupingList)
    {
        m_groupingList->SetParent(this);
    }
}

void AEAggregate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitAggregate(this);
}

AENode* AEAggregate::Clone() const
{
    return new AEAggregate(*this);
}

AENodeType AEAggregate::GetNodeType() const
{
    return AE_NT_AGGREGATE;
}

Support::orvex_wstring AEAggregate::GetLogString() const
{
    return Support::orvex_wstring(L"AEAggregate");
}

bool AEAggregate::HasGroupingList() const
{
    // An empty list counts as no list, the same as null.
    return m_groupingList && m_groupingList->GetChildCount() > 0;
}

unsigned int AEAggregate::GetChildCount() const
{
    return HasGroupingList() ? 3 : 2;
}

AENode* AEAggregate::GetChild(unsigned int index)
{
    return const_cast<AENode*>(static_cast<const AEAggregate*>(this)->GetChild(index));
}

const AENode* AEAggregate::GetChild(unsigned int index) const
{
    switch (index)
    {
    case 0:
        return GetOperand();
    case 1:
        return m_aggregationList.Get();
    case 2:
        // Index 2 is valid only while the list holds an item; with a null or empty list it throws,
        // in step with a child count of 2.
        if (HasGroupingList())
        {
            return m_groupingList.Get();
        }
        break;
    default:
        break;
    }
    SE_THROW_INVALID_ARG(AGGREGATE_SOURCE_PATH);
}

std::uint16_t AEAggregate::GetColumnCount()
{
    // No null test is needed, since both constructors reject a missing aggregation list.
    return static_cast<std::uint16_t>(m_aggregationList->GetChildCount());
}

DSI::IColumn* AEAggregate::GetColumn(std::uint16_t column)
{
    if (column >= GetColumnCount())
    {
        SE_THROW_INVALID_ARG(AGGREGATE_SOURCE_PATH);
    }
    AENode* item = m_aggregationList->GetChild(column);
    // The result is null for a null item.
    return item ? item->GetAsValueExpr() : nullptr;
}

} // namespace SQLEngine
} // namespace Orvex
