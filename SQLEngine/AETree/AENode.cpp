/*
 * Supplies the behaviour that tree nodes inherit: recursive validation, structural comparison, the
 * climb to the root and the downcasts. Validation and comparison go down through the virtual child
 * accessors, so they do not depend on how a subclass stores its children. The downcasts fail here,
 * and a class of the requested kind overrides its pair to return itself, as AEQueryOperation does.
 */
#include "SQLEngine/AETree/AENode.h"

#include "SQLEngine/AETree/AENodeIterator.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/AENode";
}

void AENode::Validate()
{
    AENodeIterator children(this);
    while (children.HasMore())
    {
        // An empty child slot comes back as null and is skipped. A leaf has no slots, so this
        // version accepts it as it is.
        if (AENode* child = children.GetNext())
        {
            child->Validate();
        }
    }
}

// The virtual IsEqual() settles this node's own kind and attributes before any child is compared,
// so a mismatch near the top ends the walk early.
bool AENode::IsEquivalent(const AENode* other) const
{
    // Counts first: otherwise a list would match any longer list it prefixes.
    if (!other || !IsEqual(other) || GetChildCount() != other->GetChildCount())
    {
        return false;
    }
    for (unsigned int i = 0; i < GetChildCount(); ++i)
    {
        const AENode* mine = GetChild(i);
        const AENode* theirs = other->GetChild(i);
        if (!mine || !theirs)
        {
            // Two empty slots at the same index match; an empty slot against a filled one does
            // not.
            if (mine != theirs)
            {
                return false;
            }
            continue;
        }
        if (!mine->IsEquivalent(theirs))
        {
            return false;
        }
    }
    return true;
}

bool AENode::IsEqual(const AENode* other) const
{
    return other && GetNodeType() == other->GetNodeType();
}

AENode* AENode::GetRoot()
{
    AENode* node = this;
    // A detached node is its own root. Parent links must not form a cycle, or the climb would not
    // end.
    while (node->m_parent)
    {
        node = node->m_parent;
    }
    return node;
}

AENodeIterator AENode::GetChildren()
{
    return AENodeIterator(this);
}

// Test the kind before a downcast, because a wrong guess is an error rather than a null result.
AEBooleanExpr* AENode::GetAsBooleanExpr()
{
    SE_THROW_INVALID_OPR("GetAsBooleanExpr", SOURCE_PATH);
}

const AEBooleanExpr* AENode::GetAsBooleanExpr() const
{
    SE_THROW_INVALID_OPR("GetAsBooleanExpr", SOURCE_PATH);
}

AEQueryOperation* AENode::GetAsQueryOperation()
{
    SE_THROW_INVALID_OPR("GetAsQueryOperation", SOURCE_PATH);
}

const AEQueryOperation* AENode::GetAsQueryOperation() const
{
    SE_THROW_INVALID_OPR("GetAsQueryOperation", SOURCE_PATH);
}

AERelationalExpr* AENode::GetAsRelationalExpr()
{
    SE_THROW_INVALID_OPR("GetAsRelationalExpr", SOURCE_PATH);
}

const AERelationalExpr* AENode::GetAsRelationalExpr() const
{
    SE_THROW_INVALID_OPR("GetAsRelationalExpr", SOURCE_PATH);
}

AESetClause* AENode::GetAsSetClause()
{
    SE_THROW_INVALID_OPR("GetAsSetClause", SOURCE_PATH);
}

const AESetClause* AENode::GetAsSetClause() const
{
    SE_THROW_INVALID_OPR("GetAsSetClause", SOURCE_PATH);
}

AESetClauseList* AENode::GetAsSetClauseList()
{
    SE_THROW_INVALID_OPR("GetAsSetClauseList", SOURCE_PATH);
}

const AESetClauseList* AENode::GetAsSetClauseList() const
{
    SE_THROW_INVALID_OPR("GetAsSetClauseList", SOURCE_PATH);
}

AEStatement* AENode::GetAsStatement()
{
    SE_THROW_INVALID_OPR("GetAsStatement", SOURCE_PATH);
}

const AEStatement* AENode::GetAsStatement() const
{
    SE_THROW_INVALID_OPR("GetAsStatement", SOURCE_PATH);
}

AEValueExpr* AENode::GetAsValueExpr()
{
    SE_THROW_INVALID_OPR("GetAsValueExpr", SOURCE_PATH);
}

const AEValueExpr* AENode::GetAsValueExpr() const
{
    SE_THROW_INVALID_OPR("GetAsValueExpr", SOURCE_PATH);
}

AEValueList* AENode::GetAsValueList()
{
    SE_THROW_INVALID_OPR("GetAsValueList", SOURCE_PATH);
}

const AEValueList* AENode::GetAsValueList() const
{
    SE_THROW_INVALID_OPR("GetAsValueList", SOURCE_PATH);
}

} // namespace SQLEngine
} // namespace Orvex
