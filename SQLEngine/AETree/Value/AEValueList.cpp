/*
 * Runs list-wide operations by walking the children in index order and treating each as a value
 * expression; the remaining methods identify the node to visitors, logs and type checks.
 */
#include "SQLEngine/AETree/Value/AEValueList.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

void AEValueList::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitValueList(this);
}

AENode* AEValueList::Clone() const
{
    return new AEValueList(*this);
}

AENodeType AEValueList::GetNodeType() const
{
    return AE_NT_VALUE_LIST;
}

Support::orvex_wstring AEValueList::GetLogString() const
{
    return Support::orvex_wstring(L"AEValueList");
}

// Stops at the first element that reports a parameter; an empty list gives false.
bool AEValueList::HasDynamicParameterExpr() const
{
    for (unsigned int i = 0; i < GetChildCount(); ++i)
    {
        if (GetChild(i)->GetAsValueExpr()->IsDynamicParameterExpr())
        {
            return true;
        }
    }
    return false;
}

// Overwrites the flag on each element, so false clears it as well.
void AEValueList::SetDynamicParameterExpr(bool isDynamicParameterExpr)
{
    for (unsigned int i = 0; i < GetChildCount(); ++i)
    {
        GetChild(i)->GetAsValueExpr()->SetDynamicParameterExpr(isDynamicParameterExpr);
    }
}

} // namespace SQLEngine
} // namespace Orvex
