/*
 * Builds the node that compares a row value with a subquery's result under an operator and a
 * quantifier, and types it at construction. The coercion handler is asked first, about the first
 * left value and the first result column. If it gives no type, one is created here, with
 * precision, scale and length gathered from the left value and every column. In both cases column
 * metadata is derived last and stored with the type. Equivalence takes both operator and
 * quantifier into account.
 */
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/Boolean/AEComparisonOpNames.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <algorithm>
#include <memory>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* QUANTIFIED_SOURCE_PATH = "AETree/Boolean/AEQuantifiedComparison";
// Names no construct: only the general operand checks apply.
constexpr PSNonTerminalType GENERAL_PREDICATE = static_cast<PSNonTerminalType>(138);
} // namespace

AEQuantifiedComparison::AEQuantifiedComparison(ICoercionHandler* handler, SEComparisonType op,
    SEQuantifierType quantifier, Support::AutoPtr<AEValueList> left, Support::AutoPtr<AERelationalExpr> right)
    : AEBinaryExprT(std::move(left), std::move(right)), m_op(op), m_quantifier(quantifier)
{
    // Has to come before the typing step, which calls the handler without a check.
    if (!handler)
    {
        SE_THROW_INVALID_ARG(QUANTIFIED_SOURCE_PATH);
    }
    InitializeMetadata(handler);
}

void AEQuantifiedComparison::InitializeMetadata(ICoercionHandler* handler)
{
    AEValueExpr* left = GetLeftOperand()->GetChild(0)->GetAsValueExpr();
    Support::SqlTypeMetadata* leftType = left->GetMetadata();
    // The right operand is itself a wrapper; the query with the result columns is its child 0.
    AERelationalExpr* query = GetRightOperand()->GetChild(0)->GetAsRelationalExpr();
    const std::uint16_t columnCount = query->GetColumnCount();
    // Column 0 is read right below, so a query without columns is refused as an invalid tree.
    if (0 == columnCount)
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(QUANTIFIED_SOURCE_PATH, __LINE__));
    }
    DSI::IColumn* first = query->GetColumn(0);
    Support::SqlTypeMetadata* rightType = first->GetMetadata();
    // A copy, so that the loop below can replace it with another column's metadata. It stays the
    // first column's when the handler supplies the type.
    DSI::DSIColumnMetadata chosen = *first->GetColumnMetadata();
    // The handler is shown the first column only, unlike for IN, where it receives all items.
    std::unique_ptr<Support::SqlTypeMetadata> type(handler->CoerceComparisonType(*leftType, *rightType,
        static_cast<unsigned int>(left->GetColumnSize()), static_cast<unsigned int>(first->GetColumnSize())));
    short typeCode = 0;
    if (type)
    {
        // The handler's types are identified by their user data type; the fallback uses an SQL
        // type code instead.
        typeCode = static_cast<short>(type->GetUserDataType());
    }
    else
    {
        short precedence = rightType->GetSqlType();
        bool allUnsigned = rightType->IsUnsigned();
        SQLULEN length = rightType->GetLengthOrIntervalPrecision();
        for (std::uint16_t i = 1; i < columnCount; ++i)
        {
            DSI::IColumn* column = query->GetColumn(i);
            rightType = column->GetMetadata();
            // Turns false at the first signed column and stays false.
            allUnsigned = allUnsigned && rightType->IsUnsigned();
            const short next = AEUtils::ComputeTypeUsingPrecedence(precedence, rightType->GetSqlType());
            // The column that changes the running type also supplies the column metadata; a column
            // that leaves it unchanged does not.
            if (next != precedence)
            {
                chosen = *column->GetColumnMetadata();
            }
            precedence = next;
            // Covers the right side only; the left length joins in when the value is set. Columns
            // of 4 and 12 give 12 here, and a left length of 8 leaves it at 12.
            length = std::max(length, rightType->GetLengthOrIntervalPrecision());
        }
        // Raises its errors on the right side's combined type, before any metadata object is
        // created.
        AESemantics::ValidatePredicateOperands(leftType->GetSqlType(), precedence, GENERAL_PREDICATE);
        // Only a character literal counts as text here, not a character column or expression; such
        // a literal takes over the right side's combined type.
        const bool leftIsText = AE_NT_LITERAL == left->GetNodeType() &&
                                PS_LITERAL_CHARSTR == left->GetAsLiteral()->GetLiteralType();
        typeCode = leftIsText ? precedence : AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, leftType, rightType);
        const bool isUnsigned = AEUtils::IsCoercedTypeUnsigned(typeCode, leftType->IsUnsigned(), allUnsigned);
        type.reset(Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            typeCode, isUnsigned, Support::TDW_BUFFER_OWNED));
        // Precision needs a second pass over the columns, because the calculation depends on the
        // type code that the first pass helped to decide.
        short precision = query->GetColumn(0)->GetMetadata()->GetPrecision();
        for (std::uint16_t i = 1; i < columnCount; ++i)
        {
            precision =
                AEMetadataUtils::CalcComparePrecision(typeCode, query->GetColumn(i)->GetMetadata()->GetPrecision(), precision);
        }
        // The left value is folded in after the columns, and the scale below is computed from this
        // finished precision.
        precision = AEMetadataUtils::CalcComparePrecision(typeCode, leftType->GetPrecision(), precision);
        type->SetPrecision(precision);
        short scale = query->GetColumn(0)->GetMetadata()->GetScale();
        for (std::uint16_t i = 1; i < columnCount; ++i)
        {
            scale = AEMetadataUtils::CalcCompareScale(
                typeCode, precision, query->GetColumn(i)->GetMetadata()->GetScale(), scale);
        }
        // Same order as for precision: first column, other columns, then the left value.
        scale = AEMetadataUtils::CalcCompareScale(typeCode, precision, leftType->GetScale(), scale);
        type->SetScale(scale);
        type->SetLengthOrIntervalPrecision(std::max(length, leftType->GetLengthOrIntervalPrecision()));
    }
    std::unique_ptr<DSI::DSIColumnMetadata> columns(new DSI::DSIColumnMetadata());
    AEMetadataUtils::CoerceColumnMetadata(
        SE_OP_NONE, typeCode, !type->IsUnsigned(), *left->GetColumnMetadata(), chosen, *columns);
    // Runs after the general coercion so that the handler works on column metadata already filled
    // in, even when it left the type to the fallback.
    handler->CoerceOtherColumnMetadata(*left->GetColumnMetadata(), chosen, *columns);
    // The node takes ownership here; before this point a throw frees both objects through their
    // unique_ptrs.
    SetMetadata(type.release());
    SetColumnMetadata(columns.release());
}

void AEQuantifiedComparison::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitQuantifiedComparison(this);
}

AENode* AEQuantifiedComparison::Clone() const
{
    // Uses the copy constructor, so the subquery is not typed again and no handler is needed.
    return new AEQuantifiedComparison(*this);
}

AENodeType AEQuantifiedComparison::GetNodeType() const
{
    return AE_NT_QUANTIFIED_COMPARISON;
}

Support::orvex_wstring AEQuantifiedComparison::GetLogString() const
{
    // Guards the table read below; an operator at index 5 logs as "AEQuantifiedComparison: LE".
    if (m_op < SE_COMP_EQUAL || m_op > SE_COMP_LESS_THAN_OR_EQUAL)
    {
        SE_THROW_INVALID_OPR("GetLogString", QUANTIFIED_SOURCE_PATH);
    }
    return Support::orvex_wstring(L"AEQuantifiedComparison: ") + Support::orvex_wstring(AE_COMPARISON_OP_NAMES[m_op]);
}

bool AEQuantifiedComparison::IsEquivalent(const AENode* other) const
{
    // Has to succeed before the cast, which is valid only for another quantified comparison.
    if (!AENode::IsEquivalent(other))
    {
        return false;
    }
    const AEQuantifiedComparison* quantified = static_cast<const AEQuantifiedComparison*>(other);
    // Equal operands and operator still differ in meaning under different quantifiers, so both
    // fields must match.
    return m_op == quantified->m_op && m_quantifier == quantified->m_quantifier;
}

} // namespace SQLEngine
} // namespace Orvex
