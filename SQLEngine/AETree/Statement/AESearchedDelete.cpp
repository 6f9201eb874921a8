/*
 * Implements the DELETE node as two operands held by the binary template, the table first and the
 * condition second. It adds no state of its own, so Clone needs nothing beyond the defaulted copy
 * constructor.
 */
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

AESearchedDelete::AESearchedDelete(Support::AutoPtr<AETable> table, Support::AutoPtr<AEBooleanExpr> condition)
    : AEBinaryExprT(std::move(table), std::move(condition))
{
}

void AESearchedDelete::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSearchedDelete(this);
}

AENode* AESearchedDelete::Clone() const
{
    return new AESearchedDelete(*this);
}

AENodeType AESearchedDelete::GetNodeType() const
{
    return AE_NT_SEARCHED_DELETE;
}

Support::orvex_wstring AESearchedDelete::GetLogString() const
{
    return Support::orvex_wstring(L"AESearchedDelete");
}

} // namespace SQLEngine
} // namespace Orvex
