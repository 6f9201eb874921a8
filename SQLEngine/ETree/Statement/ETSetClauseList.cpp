/*
 * Hands each call on to the clauses: Open and Close walk the whole list, while the indexed members
 * reach one clause through GetItem, to which an index past the end is left.
 */
#include "SQLEngine/ETree/Statement/ETSetClauseList.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"

namespace Orvex {
namespace SQLEngine {

void ETSetClauseList::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitSetClauseList(this);
}

void ETSetClauseList::Open()
{
    for (unsigned int index = 0; index < GetChildCount(); ++index)
    {
        GetItem(index)->Open();
    }
}

void ETSetClauseList::Close()
{
    for (unsigned int index = 0; index < GetChildCount(); ++index)
    {
        GetItem(index)->Close();
    }
}

bool ETSetClauseList::IsOpen(short index)
{
    // Going through unsigned short keeps a negative index within 16 bits: -1 becomes 65535, not
    // 4294967295.
    return GetItem(static_cast<unsigned int>(static_cast<unsigned short>(index)))->IsOpen();
}

bool ETSetClauseList::RetrieveData(std::uint16_t index, ETDataRequest& request)
{
    return GetItem(index)->RetrieveData(request);
}

std::uint16_t ETSetClauseList::GetColumnIndex(std::uint16_t index) const
{
    return GetItem(index)->GetColumnIndex();
}

} // namespace SQLEngine
} // namespace Orvex
