#include "SQLEngine/AETree/Statement/AESetClauseList.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/SESqlErrorException.h"

#include <set>

namespace Orvex {
namespace SQLEngine {

void AESetClauseList::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSetClauseList(this);
}

AENode* AESetClauseList::Clone() const
{
    return new AESetClauseList(*this);
}

AENodeType AESetClauseList::GetNodeType() const
{
    return AE_NT_SET_CLAUSE_LIST;
}

Support::orvex_wstring AESetClauseList::GetLogString() const
{
    return Support::orvex_wstring(L"AESetClauseList");
}

void AESetClauseList::Validate()
{
    // Each target is a resolved column answering with its own name, so an exact match is the same
    // column set twice.
    std::set<Support::orvex_wstring> names;
    for (unsigned int i = 0; i < GetChildCount(); ++i)
    {
        Support::orvex_wstring name;
        GetChild(i)->GetAsSetClause()->GetLeftOperand()->GetName(name);
        if (!names.insert(name).second)
        {
            throw SESqlErrorException(SESqlError(DuplicatedUpdateColumnName), {name});
        }
    }
    AENode::Validate();
}

} // namespace SQLEngine
} // namespace Orvex
