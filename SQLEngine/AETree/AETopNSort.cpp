/*
 * Extends the sort node with a row count expression, held as a second child after the operand, and
 * a percent flag. The base class takes and checks the operand and keys first, and the row count is
 * tested and linked to its parent afterwards.
 */
#include "SQLEngine/AETree/AETopNSort.h"

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* TOP_N_SORT_SOURCE_PATH = "AETree/AETopNSort";
}

AETopNSort::AETopNSort(Support::AutoPtr<AERelationalExpr> operand, Support::SharedPtr<AEValueExpr> rowCount,
    bool isPercent, Support::AutoPtr<std::vector<SESortSpec>> sortSpecs, std::uint16_t columnCount)
    : AESort(std::move(operand), std::move(sortSpecs), columnCount), m_rowCount(std::move(rowCount)), m_isPercent(isPercent)
{
    // The base part is complete by now, so a throw here destroys the operand and keys it took
    // over.
    if (!m_rowCount)
    {
        SE_THROW_INVALID_ARG(TOP_N_SORT_SOURCE_PATH);
    }
    m_rowCount->SetParent(this);
}

AETopNSort::AETopNSort(const AETopNSort& other)
    : AESort(other), m_rowCount(AECloneChild(other.m_rowCount)), m_isPercent(other.m_isPercent)
{
    if (m_rowCount)
    {
        m_rowCount->SetParent(this);
    }
}

void AETopNSort::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitTopNSort(this);
}

AENode* AETopNSort::Clone() const
{
    return new AETopNSort(*this);
}

AENodeType AETopNSort::GetNodeType() const
{
    return AE_NT_TOP_N_SORT;
}

Support::orvex_wstring AETopNSort::GetLogString() const
{
    return Support::orvex_wstring(L"AETopNSort");
}

bool AETopNSort::IsEqual(const AENode* other) const
{
    // The base comparison has to run first: it matches the node types, which makes the cast valid.
    return AESort::IsEqual(other) && static_cast<const AETopNSort*>(other)->m_isPercent == m_isPercent;
}

AENode* AETopNSort::GetChild(unsigned int index)
{
    // The cast to const selects the other overload; without it this method would call itself
    // endlessly.
    return const_cast<AENode*>(static_cast<const AETopNSort*>(this)->GetChild(index));
}

const AENode* AETopNSort::GetChild(unsigned int index) const
{
    switch (index)
    {
    case 0:
        return GetOperand();
    case 1:
        return m_rowCount.Get();
    default:
        SE_THROW_INVALID_ARG(TOP_N_SORT_SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
