/*
 * Implements the plus operator's node, whose one decision of its own is how two additions compare:
 * in either operand order for numbers, in written order for text.
 */
#include "SQLEngine/AETree/Value/AEAdd.h"

#include "SQLEngine/AETree/AENodeVisitor.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

// The base constructor derives the result type, so the node is typed before this empty body runs.
AEAdd::AEAdd(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left,
             Support::SharedPtr<AEValueExpr> right)
    : AEArithmeticExprT(handler, std::move(left), std::move(right))
{
}

void AEAdd::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitAdd(this);
}

AENode* AEAdd::Clone() const
{
    return new AEAdd(*this);
}

Support::orvex_wstring AEAdd::GetLogString() const
{
    return Support::orvex_wstring(L"AEAdd");
}

bool AEAdd::IsEquivalent(const AENode* other) const
{
    // Concatenation keeps its operands' order: 'a' + 'b' is not 'b' + 'a'.
    const short resultType = const_cast<AEAdd*>(this)->GetMetadata()->GetSqlType();
    // The result type decides, not the operands' types: a numeric a + 1 can match 1 + a, a
    // character result cannot.
    if (Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->IsAnyCharacterType(resultType))
    {
        return AENode::IsEquivalent(other);
    }
    return IsCommutativelyEquivalent(other);
}

} // namespace SQLEngine
} // namespace Orvex
