/*
 * Works out the result columns of a UNION from the columns of its two operands and serves them to
 * the rest of the tree. Both constructors end in InitializeMetadata, which pairs the operands'
 * columns by position, settles one SQL type per pair and fills m_columns. GetColumnCount and
 * GetColumn read that list, which is not rebuilt after construction. A pair without a common type
 * makes the construction throw, and so can a Clone.
 */
#include "SQLEngine/AETree/Relational/AEUnion.h"

#include "DSI/DSIColumnMetadata.h"
#include "DSI/DSIResultSetColumn.h"
#include "SQLEngine/AETree/AELookupTableCode.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* UNION_SOURCE_PATH = "AETree/Relational/AEUnion";

// "table.column", as the incompatible-types message names a column.
Support::orvex_wstring QualifiedName(DSI::IColumn* column)
{
    Support::orvex_wstring table;
    Support::orvex_wstring name;
    column->GetTableName(table);
    column->GetName(name);
    // The parts are joined as UTF-8 and widened again; an empty table name still leaves the dot,
    // as in ".ID".
    return Support::orvex_wstring(table.GetAsUTF8() + "." + name.GetAsUTF8());
}
} // namespace

AEUnion::AEUnion(ICoercionHandler* coercionHandler, Support::AutoPtr<AERelationalExpr> left,
    Support::AutoPtr<AERelationalExpr> right, bool isAllOptPresent)
    : AESetOperation(std::move(left), std::move(right), isAllOptPresent), m_coercionHandler(coercionHandler)
{
    // Runs in the body because it reads the operands through the base class, which must already
    // hold them.
    InitializeMetadata();
}

AEUnion::AEUnion(const AEUnion& other) : AESetOperation(other), m_coercionHandler(other.m_coercionHandler)
{
    InitializeMetadata();
}

void AEUnion::InitializeMetadata()
{
    AERelationalExpr* left = GetLeftOperand();
    AERelationalExpr* right = GetRightOperand();
    // The left operand alone sets the width, so the right one must have at least as many columns
    // before this runs.
    const std::uint16_t count = left->GetColumnCount();
    Support::AutoPtr<DSI::DSIResultSetColumns> columns(new DSI::DSIResultSetColumns());
    const SEOperatorID op = AESqlTypesLookupTable::LUTCodeToOperatorID(AE_LUT_UNION);
    for (std::uint16_t i = 0; i < count; ++i)
    {
        DSI::IColumn* leftColumn = left->GetColumn(i);
        DSI::IColumn* rightColumn = right->GetColumn(i);
        Support::SqlTypeMetadata* leftType = leftColumn->GetMetadata();
        Support::SqlTypeMetadata* rightType = rightColumn->GetMetadata();
        Support::AutoPtr<Support::SqlTypeMetadata> type;
        // The handler has the first say on the type; a null answer from it falls through to the
        // general rules below.
        if (m_coercionHandler)
        {
            type.Attach(m_coercionHandler->CoerceUnionType(*leftType, *rightType,
                static_cast<unsigned int>(leftColumn->GetColumnSize()),
                static_cast<unsigned int>(rightColumn->GetColumnSize())));
        }
        if (!type)
        {
            type.Attach(AEMetadataUtils::CoerceUnionType(leftType, rightType));
        }
        // Neither source offered a type, so the union is refused with both columns named, for
        // example "T1.A" and "T2.B".
        if (!type)
        {
            throw SESqlErrorException(
                SESqlError(IncompatibleUnionColumnTypes), {QualifiedName(leftColumn), QualifiedName(rightColumn)});
        }

        Support::AutoPtr<DSI::DSIColumnMetadata> description(new DSI::DSIColumnMetadata());
        Support::orvex_wstring name;
        leftColumn->GetName(name);
        description->m_name = name;
        description->m_label = name;
        description->m_unnamed = false;
        // The length follows the settled type rather than either operand, whose own type may
        // differ from it.
        description->m_columnLength =
            type->GetColumnSize(static_cast<unsigned int>(type->GetLengthOrIntervalPrecision()));
        AEMetadataUtils::CoerceColumnMetadata(op, type->GetSqlType(), !type->IsUnsigned(),
            *leftColumn->GetColumnMetadata(), *rightColumn->GetColumnMetadata(), *description);
        // Comes after the general merge, so the handler receives a description that is already
        // filled in and can adjust it.
        if (m_coercionHandler)
        {
            m_coercionHandler->CoerceUnionColumnMetadata(
                *leftColumn->GetColumnMetadata(), *rightColumn->GetColumnMetadata(), *description);
        }
        // Get rather than Detach here: should allocating the column fail, the two AutoPtrs still
        // free the type and the description.
        columns->AddColumn(new DSI::DSIResultSetColumn(type.Get(), description.Get()));
        // The column owns both from here on.
        type.Detach();
        description.Detach();
    }
    // Assigned only after every pair succeeded, so m_columns never holds a partly built list.
    m_columns = std::move(columns);
}

void AEUnion::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitUnion(this);
}

AENode* AEUnion::Clone() const
{
    return new AEUnion(*this);
}

AENodeType AEUnion::GetNodeType() const
{
    return AE_NT_UNION;
}

Support::orvex_wstring AEUnion::GetLogString() const
{
    return Support::orvex_wstring(L"AEUnion");
}

std::uint16_t AEUnion::GetColumnCount()
{
    return m_columns->GetColumnCount();
}

DSI::IColumn* AEUnion::GetColumn(std::uint16_t column)
{
    // The index is unsigned, so one test covers the range: with 3 columns, 0 to 2 pass and 3
    // throws.
    if (column >= GetColumnCount())
    {
        SE_THROW_INVALID_ARG(UNION_SOURCE_PATH);
    }
    return m_columns->GetColumn(column);
}

void AEUnion::SetDataNeeded(std::uint16_t column, bool needed)
{
    // Result column i comes from column i of both operands, so the flag goes to both sides under
    // the same number.
    SetDataNeededOnBoth(column, needed, UNION_SOURCE_PATH, __LINE__);
}

} // namespace SQLEngine
} // namespace Orvex
