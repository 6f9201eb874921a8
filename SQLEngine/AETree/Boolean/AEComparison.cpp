/*
 * Builds the node for a comparison of two value lists and works out, in the constructor, the type
 * in which the sides are compared. The first value of each list is put to the coercion handler,
 * and AEMetadataUtils decides when the handler returns null. The resulting type and column
 * metadata are stored through the AEBooleanExpr setters. Clone goes through the copy constructor,
 * so a copy does not ask the handler again.
 */
#include "SQLEngine/AETree/Boolean/AEComparison.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Boolean/AEComparisonOpNames.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* COMPARISON_SOURCE_PATH = "AETree/Boolean/AEComparison";
}

AEComparison::AEComparison(ICoercionHandler* handler, SEComparisonType op, Support::AutoPtr<AEValueList> left,
    Support::AutoPtr<AEValueList> right)
    : AEBinaryExprT(std::move(left), std::move(right)), m_handler(handler), m_op(op)
{
    // Must precede InitializeMetadata, which dereferences the handler without a check.
    if (!m_handler)
    {
        SE_THROW_INVALID_ARG(COMPARISON_SOURCE_PATH);
    }
    InitializeMetadata();
}

void AEComparison::InitializeMetadata()
{
    AEValueExpr* left = GetLeftOperand()->GetChild(0)->GetAsValueExpr();
    AEValueExpr* right = GetRightOperand()->GetChild(0)->GetAsValueExpr();
    std::unique_ptr<Support::SqlTypeMetadata> type(m_handler->CoerceComparisonType(*left->GetMetadata(),
        *right->GetMetadata(), static_cast<unsigned int>(left->GetColumnSize()),
        static_cast<unsigned int>(right->GetColumnSize())));
    short typeCode = 0;
    if (type)
    {
        // A type from the handler is identified by its user data type, one from the fallback by
        // its SQL type; the column metadata below is built from whichever code was taken.
        typeCode = static_cast<short>(type->GetUserDataType());
    }
    else
    {
        type.reset(AEMetadataUtils::CoerceComparisonType(left, right));
        typeCode = type->GetSqlType();
    }
    std::unique_ptr<DSI::DSIColumnMetadata> columns(new DSI::DSIColumnMetadata());
    AEMetadataUtils::CoerceColumnMetadata(SE_OP_NONE, typeCode, !type->IsUnsigned(), *left->GetColumnMetadata(),
        *right->GetColumnMetadata(), *columns);
    m_handler->CoerceOtherColumnMetadata(*left->GetColumnMetadata(), *right->GetColumnMetadata(), *columns);
    // Released only now, so that a throw from the calls above still frees both objects.
    SetMetadata(type.release());
    SetColumnMetadata(columns.release());
}

void AEComparison::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitComparison(this);
}

AENode* AEComparison::Clone() const
{
    return new AEComparison(*this);
}

AENodeType AEComparison::GetNodeType() const
{
    return AE_NT_COMPARISON;
}

Support::orvex_wstring AEComparison::GetLogString() const
{
    // Keeps the index inside the six-entry name table; an operator at index 2 logs as
    // "AEComparison: GT".
    if (m_op < SE_COMP_EQUAL || m_op > SE_COMP_LESS_THAN_OR_EQUAL)
    {
        SE_THROW_INVALID_OPR("GetLogString", COMPARISON_SOURCE_PATH);
    }
    return Support::orvex_wstring(L"AEComparison: ") + Support::orvex_wstring(AE_COMPARISON_OP_NAMES[m_op]);
}

bool AEComparison::IsEquivalent(const AENode* other) const
{
    // The base check has to come first: the cast is valid only when the other node is an
    // AEComparison too.
    return AENode::IsEquivalent(other) && m_op == static_cast<const AEComparison*>(other)->m_op;
}

} // namespace SQLEngine
} // namespace Orvex
