/*
 * Represents a limit on the operand's rows, set by a count expression, with the columns passed
 * through unchanged. The constructor, the copy and the setter each link the count to this node
 * themselves. A null count is refused at construction and at replacement, so IsEqual can use it
 * without a test.
 */
#include "SQLEngine/AETree/Relational/AETop.h"

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* TOP_SOURCE_PATH = "AETree/Relational/AETop";
}

AETop::AETop(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> count, bool isPercent)
    : AEUnaryRelationalExpr(std::move(operand)), m_count(std::move(count)), m_isPercent(isPercent)
{
    if (!m_count)
    {
        SE_THROW_INVALID_ARG(TOP_SOURCE_PATH);
    }
    m_count->SetParent(this);
}

// Clones the count because its parent link can name only one node, and the original must keep its
// own.
AETop::AETop(const AETop& other)
    : AEUnaryRelationalExpr(other), m_count(AECloneChild(other.m_count)), m_isPercent(other.m_isPercent)
{
    m_count->SetParent(this);
}

void AETop::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitTop(this);
}

AENode* AETop::Clone() const
{
    return new AETop(*this);
}

AENodeType AETop::GetNodeType() const
{
    return AE_NT_TOP;
}

Support::orvex_wstring AETop::GetLogString() const
{
    return Support::orvex_wstring(L"AETop");
}

bool AETop::IsEqual(const AENode* other) const
{
    if (!AENode::IsEqual(other))
    {
        return false;
    }
    const AETop* top = static_cast<const AETop*>(other);
    return top->m_isPercent == m_isPercent && m_count->IsEquivalent(top->m_count.Get());
}

Support::SharedPtr<AEValueExpr> AETop::SetValueExpr(Support::SharedPtr<AEValueExpr> count)
{
    if (!count)
    {
        SE_THROW_INVALID_ARG(TOP_SOURCE_PATH);
    }
    count->SetParent(this);
    // After the swap the parameter holds the old count, whose parent link is not reset here.
    std::swap(m_count, count);
    return count;
}

std::uint16_t AETop::GetColumnCount()
{
    return RequireOperand(TOP_SOURCE_PATH, __LINE__)->GetColumnCount();
}

DSI::IColumn* AETop::GetColumn(std::uint16_t column)
{
    return RequireOperand(TOP_SOURCE_PATH, __LINE__)->GetColumn(column);
}

} // namespace SQLEngine
} // namespace Orvex
