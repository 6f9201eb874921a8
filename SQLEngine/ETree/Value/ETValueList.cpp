/*
 * Keeps value nodes in order and either drives them all through one life cycle step or reads a
 * single one by index. The four step methods share ForEachMember and differ only in the member
 * function they pass; IsOpen and RetrieveData address one member through GetItem.
 */
#include "SQLEngine/ETree/Value/ETValueList.h"

#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEErrorPlace.h"

#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {
// The place this error reports is fixed, so that diagnostics stay the same across builds.
constexpr const char* ADD_NODE_PATH = "./Include/ETree/ETNodeListT";
constexpr int ADD_NODE_LINE = 87;
} // namespace

void ETValueList::AcceptVisitor(ETNodeVisitor* visitor)
{
    visitor->VisitValueList(this);
}

void ETValueList::AddNode(Support::SharedPtr<ETValueExpr> node)
{
    if (node.IsNull())
    {
        throw SEInvalidArgumentException(SE_EK_INVALID_ARG, SEErrorPlace(ADD_NODE_PATH, ADD_NODE_LINE));
    }
    Append(std::move(node));
}

void ETValueList::Open()
{
    ForEachMember(&ETValueExpr::Open);
}

void ETValueList::Close()
{
    ForEachMember(&ETValueExpr::Close);
}

void ETValueList::Reset()
{
    ForEachMember(&ETValueExpr::Reset);
}

void ETValueList::Update()
{
    ForEachMember(&ETValueExpr::Update);
}

bool ETValueList::IsOpen(short index)
{
    // Passing through unsigned short stops sign extension: position 40000 arrives as the short
    // -25536 and becomes 40000 again, while -1 becomes 65535 and not 4294967295.
    return GetItem(static_cast<unsigned int>(static_cast<unsigned short>(index)))->IsOpen();
}

bool ETValueList::RetrieveData(unsigned short index, ETDataRequest& request)
{
    return GetItem(index)->RetrieveData(request);
}

void ETValueList::ForEachMember(void (ETValueExpr::*step)())
{
    // Calls through the member pointer are virtual, so each node runs its own override. An
    // exception from one member ends the loop, leaving the later ones without the step.
    for (unsigned int index = 0; index < GetChildCount(); ++index)
    {
        (GetItem(index)->*step)();
    }
}

} // namespace SQLEngine
} // namespace Orvex
