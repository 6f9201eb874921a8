/*
 * Represents a LIKE condition with shared operands and an optional third child. The escape lives
 * in this class rather than in the binary base, which is why child access is overridden here. Code
 * walking the tree should rely on GetChildCount, since the number of children depends on the
 * escape.
 */
#pragma once

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex {
namespace SQLEngine {

class ICoercionHandler;

// value LIKE pattern [ESCAPE escape]; the escape expression, when present, is child 2.
class AELikePredicate : public AEBinaryExprT<AEBooleanExpr, AEValueExpr, AEValueExpr,
                            Support::SharedPtr<AEValueExpr>, Support::SharedPtr<AEValueExpr>>
{
public:
    // The handler is asked during construction only; a null escape means none.
    AELikePredicate(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> value,
        Support::SharedPtr<AEValueExpr> pattern, Support::SharedPtr<AEValueExpr> escape);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    bool IsPredicate() const override { return true; }
    unsigned int GetChildCount() const override;
    AENode* GetChild(unsigned int index) override;
    const AENode* GetChild(unsigned int index) const override;

    AELikePredicate* GetAsLikePredicate() override { return this; }
    const AELikePredicate* GetAsLikePredicate() const override { return this; }

    bool HasEscapeCharacter() const { return static_cast<bool>(m_escape); }
    // Null when there is no escape; the predicate keeps its reference.
    AEValueExpr* GetEscapeCharacter() const { return m_escape.Get(); }
    // Throws on a null argument or when an escape is already held.
    void SetEscapeCharacter(Support::SharedPtr<AEValueExpr> escape);
    // Throws when no escape is held.
    Support::SharedPtr<AEValueExpr> TakeEscapeCharacter();

private:
    AELikePredicate(const AELikePredicate& other);

    // The handler is passed in, not stored, so it need not outlive construction on this node's
    // account.
    void InitializeMetadata(ICoercionHandler* handler);

    Support::SharedPtr<AEValueExpr> m_escape;
};

} // namespace SQLEngine
} // namespace Orvex
