/*
 * Implements the inner and outer join node: two relations, a join type and an owned condition.
 * Columns, names and needed marks follow the base's left-then-right numbering. The condition may
 * be absent for a while, because a join can be built without one and TakeJoinCond can remove it;
 * SetJoinCond fills the gap, and Validate insists that it is filled.
 */
#include "SQLEngine/AETree/Relational/AEJoin.h"

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* JOIN_SOURCE_PATH = "AETree/Relational/AEJoin";

// Indexed by join type.
constexpr const wchar_t* JOIN_TYPE_NAMES[] = {
    L"AE_INNER_JOIN",
    L"AE_LEFT_OUTER_JOIN",
    L"AE_RIGHT_OUTER_JOIN",
    L"AE_FULL_OUTER_JOIN",
};

// Taken from the table, so the range check in the constructor and the names used for logging stay
// in step when a type is added.
constexpr std::uint32_t JOIN_TYPE_COUNT = sizeof(JOIN_TYPE_NAMES) / sizeof(JOIN_TYPE_NAMES[0]);
} // namespace

AEJoin::AEJoin(AEJoinType joinType, Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryRelationalExpr(std::move(left), std::move(right)), m_joinType(joinType)
{
    // The unsigned cast lets one comparison catch negative values too: -1 becomes 4294967295, well
    // above the last valid type, 3.
    if (static_cast<std::uint32_t>(m_joinType) >= JOIN_TYPE_COUNT)
    {
        SE_THROW_INVALID_ARG(JOIN_SOURCE_PATH);
    }
}

AEJoin::AEJoin(AEJoinType joinType, Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right,
    Support::AutoPtr<AEBooleanExpr> condition)
    : AEJoin(joinType, std::move(left), std::move(right))
{
    // The type is checked first, by the delegated constructor.
    if (!condition)
    {
        SE_THROW_INVALID_ARG(JOIN_SOURCE_PATH);
    }
    m_condition = std::move(condition);
    m_condition->SetParent(this);
}

AEJoin::AEJoin(const AEJoin& other)
    : AEBinaryRelationalExpr(other), m_joinType(other.m_joinType), m_condition(AECloneChild(other.m_condition))
{
    // The source may be a join whose condition is not set yet, so the copy may lack one as well.
    if (m_condition)
    {
        m_condition->SetParent(this);
    }
}

void AEJoin::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitJoin(this);
}

AENode* AEJoin::Clone() const
{
    return new AEJoin(*this);
}

AENodeType AEJoin::GetNodeType() const
{
    return AE_NT_JOIN;
}

Support::orvex_wstring AEJoin::GetLogString() const
{
    if (static_cast<std::uint32_t>(m_joinType) >= JOIN_TYPE_COUNT)
    {
        SE_THROW_INVALID_ARG(JOIN_SOURCE_PATH);
    }
    // Type 1, for example, gives "AEJoin: AE_LEFT_OUTER_JOIN".
    return Support::orvex_wstring(std::wstring(L"AEJoin: ") + JOIN_TYPE_NAMES[m_joinType]);
}

bool AEJoin::IsEqual(const AENode* other) const
{
    // The base comparison has to come first: the cast relies on it having turned away null and
    // nodes of other types.
    return AENode::IsEqual(other) && static_cast<const AEJoin*>(other)->m_joinType == m_joinType;
}

AENode* AEJoin::GetChild(unsigned int index)
{
    return const_cast<AENode*>(static_cast<const AEJoin*>(this)->GetChild(index));
}

const AENode* AEJoin::GetChild(unsigned int index) const
{
    switch (index)
    {
    case 0:
        return GetLeftOperand();
    case 1:
        return GetRightOperand();
    case 2:
        // Null while the join has no condition, so callers must be ready for an empty child here.
        return m_condition.Get();
    default:
        SE_THROW_INVALID_ARG(JOIN_SOURCE_PATH);
    }
}

std::uint16_t AEJoin::GetColumnCount()
{
    return GetConcatenatedColumnCount(JOIN_SOURCE_PATH, __LINE__);
}

DSI::IColumn* AEJoin::GetColumn(std::uint16_t column)
{
    return GetConcatenatedColumn(column, JOIN_SOURCE_PATH, __LINE__);
}

bool AEJoin::FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info)
{
    return FindQColumnLeftThenRight(name, caseSensitive, info, JOIN_SOURCE_PATH, __LINE__);
}

void AEJoin::SetDataNeeded(std::uint16_t column, bool needed)
{
    SetConcatenatedDataNeeded(column, needed, JOIN_SOURCE_PATH, __LINE__);
}

void AEJoin::Validate()
{
    // Tested before the base validation, so an incomplete join is reported with this node's place.
    if (!GetLeftOperand() || !GetRightOperand() || !m_condition)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(JOIN_SOURCE_PATH, __LINE__));
    }
    AEBinaryRelationalExpr::Validate();
}

void AEJoin::SetJoinCond(Support::AutoPtr<AEBooleanExpr> condition)
{
    if (!condition)
    {
        SE_THROW_INVALID_ARG(JOIN_SOURCE_PATH);
    }
    // An existing condition is never replaced silently; a caller that wants another one calls
    // TakeJoinCond first.
    if (m_condition)
    {
        SE_THROW_INVALID_OPR("SetJoinCond", JOIN_SOURCE_PATH);
    }
    m_condition = std::move(condition);
    m_condition->SetParent(this);
}

Support::AutoPtr<AEBooleanExpr> AEJoin::TakeJoinCond()
{
    if (!m_condition)
    {
        SE_THROW_INVALID_OPR("TakeJoinCond", JOIN_SOURCE_PATH);
    }
    // Ownership moves to the caller. The condition's parent is not changed here, so whoever adopts
    // it must set the new one.
    return Support::AutoPtr<AEBooleanExpr>(std::move(m_condition));
}

} // namespace SQLEngine
} // namespace Orvex
