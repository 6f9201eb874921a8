/*
 * Builds, copies and compares the node that orders its operand's rows by a list of sort keys. The
 * constructor takes over the operand and the keys and then has AESemantics check them, so later
 * methods dereference the key list without a test. GetColumn takes its limit from GetColumnCount,
 * which keeps the hidden columns out of reach by position.
 */
#include "SQLEngine/AETree/AESort.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SORT_SOURCE_PATH = "AETree/AESort";
}

AESort::AESort(Support::AutoPtr<AERelationalExpr> operand, Support::AutoPtr<std::vector<SESortSpec>> sortSpecs,
    std::uint16_t columnCount)
    : AEUnaryRelationalExpr(std::move(operand)), m_sortSpecs(std::move(sortSpecs)), m_columnCount(columnCount)
{
    if (!m_sortSpecs)
    {
        SE_THROW_INVALID_ARG(SORT_SOURCE_PATH);
    }
    // Comes last because the check is handed this node, whose operand and keys must be in place.
    // Even while a derived node is being built, virtual calls made from here resolve to AESort.
    AESemantics::ValidateSortNode(this);
}

AESort::AESort(const AESort& other)
    : AEUnaryRelationalExpr(other),
      m_sortSpecs(new std::vector<SESortSpec>(*other.m_sortSpecs)),
      m_columnCount(other.m_columnCount)
{
}

void AESort::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSort(this);
}

AENode* AESort::Clone() const
{
    return new AESort(*this);
}

AENodeType AESort::GetNodeType() const
{
    return AE_NT_SORT;
}

Support::orvex_wstring AESort::GetLogString() const
{
    return Support::orvex_wstring(L"AESort");
}

bool AESort::IsEqual(const AENode* other) const
{
    if (!AENode::IsEqual(other))
    {
        return false;
    }
    // The same node type means the same sort class.
    const AESort* sort = static_cast<const AESort*>(other);
    const std::vector<SESortSpec>& theirs = *sort->m_sortSpecs;
    if (m_columnCount != sort->m_columnCount || m_sortSpecs->size() != theirs.size())
    {
        return false;
    }
    // Keys are compared position by position, as the same keys in another order sort differently.
    // The size test above keeps the index in range for both lists.
    for (std::size_t i = 0; i < theirs.size(); ++i)
    {
        if ((*m_sortSpecs)[i].m_column != theirs[i].m_column || (*m_sortSpecs)[i].m_isAscending != theirs[i].m_isAscending)
        {
            return false;
        }
    }
    return true;
}

std::uint16_t AESort::GetColumnCount()
{
    if (m_columnCount)
    {
        return m_columnCount;
    }
    return RequireOperand(SORT_SOURCE_PATH, __LINE__)->GetColumnCount();
}

DSI::IColumn* AESort::GetColumn(std::uint16_t column)
{
    // Positions start at 0: with m_columnCount 2 over an operand of four columns, 0 and 1 pass
    // while 2 and 3 are refused.
    if (column >= GetColumnCount())
    {
        SE_THROW_INVALID_ARG(SORT_SOURCE_PATH);
    }
    return RequireOperand(SORT_SOURCE_PATH, __LINE__)->GetColumn(column);
}

} // namespace SQLEngine
} // namespace Orvex
