/*
 * Gives the constant true condition its visitor dispatch, copy, type tag and log name; the class
 * adds no fields, so the defaulted copy constructor is enough for Clone.
 */
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

void AEBooleanTrue::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitBooleanTrue(this);
}

AENode* AEBooleanTrue::Clone() const
{
    return new AEBooleanTrue(*this);
}

AENodeType AEBooleanTrue::GetNodeType() const
{
    return AE_NT_BOOLEAN_TRUE;
}

Support::orvex_wstring AEBooleanTrue::GetLogString() const
{
    return Support::orvex_wstring(L"AEBooleanTrue");
}

} // namespace SQLEngine
} // namespace Orvex
