/*
 * Builds the node for an IN condition and settles the one type in which the left value is compared
 * with the right items. The right side is first flattened into columns, whether it is a list or a
 * subquery, so the same typing code serves both. The coercion handler sees all item types and
 * sizes and may answer; otherwise type, precision, scale and length are folded over the items and
 * the left value. Column metadata is then derived from the left value and one chosen item.
 */
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEInvalidAetException.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEListScanScope.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* IN_SOURCE_PATH = "AETree/Boolean/AEInPredicate";
// Names no construct: only the general operand checks apply.
constexpr PSNonTerminalType GENERAL_PREDICATE = static_cast<PSNonTerminalType>(138);

// The right side's items: a list's values, or a subquery's result columns.
std::vector<DSI::IColumn*> RightItems(AENode* right)
{
    std::vector<DSI::IColumn*> items;
    if (AE_NT_VALUE_LIST == right->GetNodeType())
    {
        for (unsigned int i = 0; i < right->GetChildCount(); ++i)
        {
            items.push_back(right->GetChild(i)->GetAsValueExpr());
        }
    }
    else if (AE_NT_SUB_QUERY == right->GetNodeType())
    {
        // The subquery node is a wrapper; its child 0 is the relational expression that has the
        // columns.
        AERelationalExpr* query = right->GetChild(0)->GetAsRelationalExpr();
        for (std::uint16_t i = 0; i < query->GetColumnCount(); ++i)
        {
            items.push_back(query->GetColumn(i));
        }
    }
    else
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(IN_SOURCE_PATH, __LINE__));
    }
    // InitializeMetadata reads item 0 without a check, so an empty right side has to be refused
    // here.
    if (items.empty())
    {
        throw AEInvalidAetException(AE_EK_INVALID_AET, SEErrorPlace(IN_SOURCE_PATH, __LINE__));
    }
    return items;
}
} // namespace

AEInPredicate::AEInPredicate(
    ICoercionHandler* handler, Support::AutoPtr<AEValueList> left, Support::AutoPtr<AENode> right)
    : AEBinaryExprT(std::move(left), std::move(right)), m_handler(handler)
{
    // InitializeMetadata calls the handler unconditionally, so null is refused before it runs.
    if (!m_handler)
    {
        SE_THROW_INVALID_ARG(IN_SOURCE_PATH);
    }
    InitializeMetadata();
}

// Runs once, from the public constructor. Only the first value of the left list takes part in the
// typing.
void AEInPredicate::InitializeMetadata()
{
    AEValueExpr* left = GetLeftOperand()->GetChild(0)->GetAsValueExpr();
    Support::SqlTypeMetadata* leftType = left->GetMetadata();
    const std::vector<DSI::IColumn*> items = RightItems(GetRightOperand());

    std::vector<Support::SqlTypeMetadata*> itemTypes;
    std::vector<unsigned int> itemSizes;
    {
        // The markers of a long list each search the list; it is scanned once for all of them.
        AEListScanScope scan;
        // Types and sizes are collected in item order, so index i means the same item in all three
        // vectors.
        for (DSI::IColumn* item : items)
        {
            itemTypes.push_back(item->GetMetadata());
            itemSizes.push_back(static_cast<unsigned int>(item->GetColumnSize()));
        }
    }
    std::unique_ptr<Support::SqlTypeMetadata> type(m_handler->CoerceInType(
        *leftType, itemTypes, static_cast<unsigned int>(left->GetColumnSize()), itemSizes));
    // Starts as a copy of the first item's column metadata and stays so when the handler supplies
    // the type; only the fallback below may replace it.
    DSI::DSIColumnMetadata chosen = *items[0]->GetColumnMetadata();
    short typeCode = 0;
    if (type)
    {
        typeCode = static_cast<short>(type->GetUserDataType());
    }
    else
    {
        short precedence = itemTypes[0]->GetSqlType();
        bool allUnsigned = itemTypes[0]->IsUnsigned();
        for (std::size_t i = 1; i < items.size(); ++i)
        {
            // Folds the item types from left to right. When an item changes the running type, its
            // column metadata becomes the chosen one: if items 0 and 1 leave the type alone and
            // item 2 changes it, chosen comes from item 2.
            const short next = AEUtils::ComputeTypeUsingPrecedence(precedence, itemTypes[i]->GetSqlType());
            if (next != precedence)
            {
                chosen = *items[i]->GetColumnMetadata();
            }
            // One signed item is enough to make the whole right side count as signed.
            allUnsigned = allUnsigned && itemTypes[i]->IsUnsigned();
            precedence = next;
        }
        // Checked against the combined right type, before a type is looked up for the pair.
        AESemantics::ValidatePredicateOperands(leftType->GetSqlType(), precedence, GENERAL_PREDICATE);
        // A character literal on the left adopts the right side's type instead of going through
        // the table: with '5' against items whose combined type is INTEGER, the comparison is
        // typed INTEGER.
        const bool leftIsText = AE_NT_LITERAL == left->GetNodeType() &&
                                PS_LITERAL_CHARSTR == left->GetAsLiteral()->GetLiteralType();
        typeCode = leftIsText ? precedence
                              : AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, leftType->GetSqlType(),
                                    leftType->IsUnsigned(), precedence, allUnsigned);
        const bool isUnsigned = AEUtils::IsCoercedTypeUnsigned(typeCode, leftType->IsUnsigned(), allUnsigned);
        type.reset(Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            typeCode, isUnsigned, Support::TDW_BUFFER_OWNED));
        short precision = itemTypes[0]->GetPrecision();
        // The left length goes into the starting value, so the loop needs to add only the
        // remaining items: left 5 with items 3 and 10 starts at 5 and ends at 10.
        SQLULEN length = std::max(itemTypes[0]->GetLengthOrIntervalPrecision(), leftType->GetLengthOrIntervalPrecision());
        for (std::size_t i = 1; i < items.size(); ++i)
        {
            precision = AEMetadataUtils::CalcComparePrecision(typeCode, itemTypes[i]->GetPrecision(), precision);
            length = std::max(length, itemTypes[i]->GetLengthOrIntervalPrecision());
        }
        // The left precision is folded in last, and the result must be final before the scale is
        // computed, because each CalcCompareScale call takes it as input.
        precision = AEMetadataUtils::CalcComparePrecision(typeCode, leftType->GetPrecision(), precision);
        type->SetPrecision(precision);
        short scale = itemTypes[0]->GetScale();
        for (std::size_t i = 1; i < items.size(); ++i)
        {
            scale = AEMetadataUtils::CalcCompareScale(typeCode, precision, itemTypes[i]->GetScale(), scale);
        }
        scale = AEMetadataUtils::CalcCompareScale(typeCode, precision, leftType->GetScale(), scale);
        type->SetScale(scale);
        // Set on the fallback type only; a type that came from the handler keeps the precision,
        // scale and length it arrived with.
        type->SetLengthOrIntervalPrecision(length);
    }
    std::unique_ptr<DSI::DSIColumnMetadata> columns(new DSI::DSIColumnMetadata());
    AEMetadataUtils::CoerceColumnMetadata(
        SE_OP_NONE, typeCode, !type->IsUnsigned(), *left->GetColumnMetadata(), chosen, *columns);
    // Called whichever way the type was found, so the handler can still adjust the column metadata
    // after a fallback.
    m_handler->CoerceOtherColumnMetadata(*left->GetColumnMetadata(), chosen, *columns);
    // Ownership passes to the node only after the last call that works on these objects; until
    // then the unique_ptrs free them if something throws.
    SetMetadata(type.release());
    SetColumnMetadata(columns.release());
}

void AEInPredicate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitInPredicate(this);
}

AENode* AEInPredicate::Clone() const
{
    // The copy constructor carries the handler pointer over and does not run the typing again.
    return new AEInPredicate(*this);
}

AENodeType AEInPredicate::GetNodeType() const
{
    return AE_NT_IN_PREDICATE;
}

Support::orvex_wstring AEInPredicate::GetLogString() const
{
    return Support::orvex_wstring(L"AEInPredicate");
}

} // namespace SQLEngine
} // namespace Orvex
