/*
 * Gives an operand another name; the constructor and later renames both go through SetName, which
 * stops a null or empty name before it reaches AEValueExpr.
 */
#include "SQLEngine/AETree/Value/AERename.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* RENAME_SOURCE_PATH = "AETree/Value/AERename";
}

AERename::AERename(Support::SharedPtr<AEValueExpr> operand, const Support::orvex_wstring& name)
    : AEUnaryValueExpr(std::move(operand))
{
    SetName(name);
}

void AERename::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitRename(this);
}

AENode* AERename::Clone() const
{
    return new AERename(*this);
}

AENodeType AERename::GetNodeType() const
{
    return AE_NT_RENAME;
}

Support::orvex_wstring AERename::GetLogString() const
{
    Support::orvex_wstring name;
    // GetName is not const, hence the cast. The qualified call bypasses virtual dispatch and takes
    // the name from AEValueExpr, where SetName put it.
    const_cast<AERename*>(this)->AEValueExpr::GetName(name);
    return Support::orvex_wstring(L"AERename: ") + name;
}

void AERename::SetName(const Support::orvex_wstring& name)
{
    if (name.IsNull() || 0 == name.GetLength())
    {
        SE_THROW_INVALID_ARG(RENAME_SOURCE_PATH);
    }
    AEValueExpr::SetName(name);
}

} // namespace SQLEngine
} // namespace Orvex
