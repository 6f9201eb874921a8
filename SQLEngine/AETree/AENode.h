#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace SQLEngine {

class AENodeIterator;
class AENodeVisitor;
class AEBooleanExpr;
class AEQueryOperation;
class AERelationalExpr;
class AESetClause;
class AESetClauseList;
class AEStatement;
class AEValueExpr;
class AEValueList;
enum AENodeType : int;

// A node of the algebraic tree. It knows its parent (not owned) and exposes its children by index;
// the child-holding templates own the children.
class AENode
{
public:
    virtual ~AENode() = default;

    virtual void AcceptVisitor(AENodeVisitor& visitor) = 0;
    // A detached deep copy owned by the caller.
    virtual AENode* Clone() const = 0;
    virtual AENodeType GetNodeType() const = 0;
    virtual Support::orvex_wstring GetLogString() const = 0;
    virtual unsigned int GetChildCount() const = 0;
    virtual AENode* GetChild(unsigned int index) = 0;
    virtual const AENode* GetChild(unsigned int index) const = 0;

    // Validates every child in child order.
    virtual void Validate();
    // Same kind and attributes, and pairwise equivalent children.
    virtual bool IsEquivalent(const AENode* other) const;

    virtual bool IsBooleanExpr() const { return false; }
    virtual bool IsQueryOperation() const { return false; }
    virtual bool IsRelationalExpr() const { return false; }
    virtual bool IsStatement() const { return false; }
    virtual bool IsValueExpr() const { return false; }

    virtual AEBooleanExpr* GetAsBooleanExpr();
    virtual const AEBooleanExpr* GetAsBooleanExpr() const;
    virtual AEQueryOperation* GetAsQueryOperation();
    virtual const AEQueryOperation* GetAsQueryOperation() const;
    virtual AERelationalExpr* GetAsRelationalExpr();
    virtual const AERelationalExpr* GetAsRelationalExpr() const;
    virtual AESetClause* GetAsSetClause();
    virtual const AESetClause* GetAsSetClause() const;
    virtual AESetClauseList* GetAsSetClauseList();
    virtual const AESetClauseList* GetAsSetClauseList() const;
    virtual AEStatement* GetAsStatement();
    virtual const AEStatement* GetAsStatement() const;
    virtual AEValueExpr* GetAsValueExpr();
    virtual const AEValueExpr* GetAsValueExpr() const;
    virtual AEValueList* GetAsValueList();
    virtual const AEValueList* GetAsValueList() const;

    // Same node type; classes with attributes of their own compare those too.
    virtual bool IsEqual(const AENode* other) const;

    AENode* GetParent() const { return m_parent; }
    // Sets the link only; the parent's children are not touched.
    void SetParent(AENode* parent) { m_parent = parent; }
    AENode* GetRoot();
    AENodeIterator GetChildren();

protected:
    AENode() = default;
    // A copy is detached: whoever copies its parent attaches it.
    AENode(const AENode&) : m_parent(nullptr) {}
    AENode& operator=(const AENode&) = delete;

private:
    AENode* m_parent = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
