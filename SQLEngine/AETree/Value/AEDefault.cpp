/*
 * Implements the DEFAULT placeholder, which borrows the type of its target column and refuses to
 * give one before that is set.
 */
#include "SQLEngine/AETree/Value/AEDefault.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

void AEDefault::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitDefault(this);
}

AENode* AEDefault::Clone() const
{
    // The clone shares the target type pointer, so it needs no second SetMetadata call if the
    // original had one.
    return new AEDefault(*this);
}

AENodeType AEDefault::GetNodeType() const
{
    return AE_NT_DEFAULT;
}

Support::orvex_wstring AEDefault::GetLogString() const
{
    return Support::orvex_wstring(L"AEDefault");
}

Support::SqlTypeMetadata* AEDefault::GetMetadata()
{
    if (!m_target)
    {
        SE_THROW_INVALID_OPR("GetMetadata", "AETree/Value/AEDefault");
    }
    return m_target;
}

} // namespace SQLEngine
} // namespace Orvex
