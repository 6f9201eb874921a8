/*
 * Derives the result type of a two-operand value expression. InitializeMetadata first retypes a
 * numeric literal to suit its partner, then asks the coercion handler for a type, and falls back
 * on ComputeOwnType when it gets none. The column description is merged afterwards, with the
 * handler called last. UpdateMetadata repeats all this when the lookup table names a type other
 * than the current one. Each step reads the operands' current metadata, so the operands must be
 * typed before their parent.
 */
#include "SQLEngine/AETree/Value/AEBinaryValueExpr.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/DSIICoercion.h"
#include "SQLEngine/SEErrorPlace.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* BINARY_VALUE_SOURCE_PATH = "AETree/Value/AEBinaryValueExpr";
// Longer character results are long types.
constexpr unsigned int MAX_SHORT_CHARACTER_LENGTH = 4096;
constexpr SQLULEN INTERVAL_RESULT_LEADING_PRECISION = 9;

Support::SqlDataTypeUtilities* Types()
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

bool IsDatedInternally(const Support::SqlTypeMetadata* type)
{
    return Support::TDW_SQL_TYPE_DATE == type->GetTDWType() || Support::TDW_SQL_TYPE_TIMESTAMP == type->GetTDWType();
}

bool IsTimestampInternally(const Support::SqlTypeMetadata* type)
{
    return Support::TDW_SQL_TYPE_TIMESTAMP == type->GetTDWType();
}
} // namespace

AEBinaryValueExpr::AEBinaryValueExpr(
    ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> left, Support::SharedPtr<AEValueExpr> right)
    : AEBinaryExprT(std::move(left), std::move(right)), m_coercionHandler(handler)
{
    if (!m_coercionHandler)
    {
        SE_THROW_INVALID_ARG(BINARY_VALUE_SOURCE_PATH);
    }
    // Looks at the direct operands: the node for ? + 1 sets its own flag.
    SetOwnDynamicParameterFlag(GetLeftOperand()->IsDynamicParameterExpr() || GetRightOperand()->IsDynamicParameterExpr());
}

void AEBinaryValueExpr::InitializeMetadata(AELookupTableCode code)
{
    // Must come first: the types and sizes read below would otherwise describe a literal as it was
    // before its retyping.
    UpdateLiteralMetadata(code);
    AEValueExpr* left = GetLeftOperand();
    AEValueExpr* right = GetRightOperand();
    Support::SqlTypeMetadata* leftType = left->GetMetadata();
    Support::SqlTypeMetadata* rightType = right->GetMetadata();
    const unsigned int rightSize = static_cast<unsigned int>(right->GetColumnSize());
    const unsigned int leftSize = static_cast<unsigned int>(left->GetColumnSize());
    Support::AutoPtr<Support::SqlTypeMetadata> answered(
        DSIICoerceType(m_coercionHandler, *leftType, *rightType, leftSize, rightSize, code));
    // A null answer means that the handler leaves the type to the engine.
    if (answered)
    {
        SetMetadata(std::move(answered));
    }
    else
    {
        ComputeOwnType(code);
    }
    const SEOperatorID op = AESqlTypesLookupTable::LUTCodeToOperatorID(code);
    DSI::DSIColumnMetadata* own = GetColumnMetadata();
    // Needs the final result type, so it runs after either branch has set the metadata.
    AEMetadataUtils::CoerceColumnMetadata(op, GetMetadata()->GetSqlType(), !GetMetadata()->IsUnsigned(),
        *left->GetColumnMetadata(), *right->GetColumnMetadata(), *own);
    // Runs after the engine's merge, so the handler receives a filled description and can adjust
    // it.
    DSIICoerceColumnMetadata(m_coercionHandler, *left->GetColumnMetadata(), *right->GetColumnMetadata(), *own, code);
}

void AEBinaryValueExpr::ComputeOwnType(AELookupTableCode code)
{
    Support::SqlTypeMetadata* leftType = GetLeftOperand()->GetMetadata();
    Support::SqlTypeMetadata* rightType = GetRightOperand()->GetMetadata();
    const unsigned int rightSize = static_cast<unsigned int>(GetRightOperand()->GetColumnSize());
    const unsigned int leftSize = static_cast<unsigned int>(GetLeftOperand()->GetColumnSize());
    const SEOperatorID op = AESqlTypesLookupTable::LUTCodeToOperatorID(code);
    short resultType = AESqlTypesLookupTable::GetEntry(code, leftType, rightType);

    // Dates and timestamps, and intervals scaled by a number, are computed on the operands' own types.
    if (IsDatedInternally(leftType) || IsDatedInternally(rightType))
    {
        m_isOperandConversionNeeded = false;
    }
    else if (AE_LUT_DIVIDE == code || AE_LUT_MULTIPLY == code)
    {
        const bool leftInterval = Types()->IsIntervalType(leftType->GetSqlType());
        const bool rightInterval = Types()->IsIntervalType(rightType->GetSqlType());
        // An interval times an INTEGER clears the flag; an INTEGER times an INTEGER leaves it as
        // it was.
        if ((leftInterval && AEUtils::IsTypeNumeric(rightType)) || (rightInterval && AEUtils::IsTypeNumeric(leftType)))
        {
            m_isOperandConversionNeeded = false;
        }
    }

    short precision = 0;
    short scale = 0;
    SQLULEN length = 0;
    const bool isExact = Types()->IsExactNumericType(resultType);
    const bool isInterval = Types()->IsIntervalType(resultType);
    if (isExact)
    {
        precision = AEMetadataUtils::CalcPrecision(
            op, leftType->GetPrecision(), rightType->GetPrecision(), leftType->GetScale(), rightType->GetScale());
        scale = AEMetadataUtils::CalcScale(
            op, leftType->GetPrecision(), rightType->GetPrecision(), leftType->GetScale(), rightType->GetScale());
        // For an exact number the length repeats the precision: precision 12 gives length 12.
        length = static_cast<SQLULEN>(precision);
    }
    else if (isInterval)
    {
        // The number's precision says nothing about the interval, so the interval operand supplies
        // it. With no numeric operand the larger one wins: 3 and 6 give 6.
        if (AEUtils::IsTypeNumeric(leftType))
        {
            precision = rightType->GetPrecision();
        }
        else if (AEUtils::IsTypeNumeric(rightType))
        {
            precision = leftType->GetPrecision();
        }
        else
        {
            precision = std::max(leftType->GetPrecision(), rightType->GetPrecision());
        }
        // The leading precision is fixed and does not depend on the operands.
        length = INTERVAL_RESULT_LEADING_PRECISION;
    }
    else
    {
        // The left timestamp takes precedence when both operands are timestamps. With no timestamp
        // the precision stays 0.
        if (IsTimestampInternally(leftType))
        {
            precision = leftType->GetPrecision();
        }
        else if (IsTimestampInternally(rightType))
        {
            precision = rightType->GetPrecision();
        }
        // The second argument is true when at least one operand is signed.
        length = AEMetadataUtils::CalcColumnSize(
            resultType, !leftType->IsUnsigned() || !rightType->IsUnsigned(), leftSize, rightSize, op);
        // A VARCHAR result of length 4096 keeps its type, and one of 4097 becomes LONGVARCHAR.
        // Types other than the four named here are not changed by their length. This must happen
        // before the metadata is created, because resultType selects what the factory builds.
        if (length > MAX_SHORT_CHARACTER_LENGTH)
        {
            if (SQL_CHAR == resultType || SQL_VARCHAR == resultType)
            {
                resultType = SQL_LONGVARCHAR;
            }
            else if (SQL_WCHAR == resultType || SQL_WVARCHAR == resultType)
            {
                resultType = SQL_WLONGVARCHAR;
            }
        }
    }

    Support::AutoPtr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            resultType, false, Support::TDW_BUFFER_OWNED));
    if (isExact)
    {
        type->SetPrecision(precision);
        type->SetScale(scale);
    }
    else if (IsTimestampInternally(type.Get()))
    {
        type->SetPrecision(precision);
        type->SetScale(0);
    }
    else if (isInterval)
    {
        type->SetPrecision(precision);
    }
    type->SetLengthOrIntervalPrecision(length);
    // Comes after precision, scale and length are set, since the type itself is passed in along
    // with the operands' types.
    AEMetadataUtils::CalcOctetLength(op, static_cast<unsigned int>(length), leftType, rightType, type.Get());
    SetMetadata(std::move(type));
    // The column description holds its own 32-bit length, which has to agree with the one set on
    // the type.
    GetColumnMetadata()->m_columnLength = static_cast<std::uint32_t>(length);
}

// Changes a literal operand in place, and only when both operands are numbers of different SQL
// types. A literal compared or combined with text or a date therefore keeps its type.
void AEBinaryValueExpr::UpdateLiteralMetadata(AELookupTableCode code)
{
    AEValueExpr* left = GetLeftOperand();
    AEValueExpr* right = GetRightOperand();
    const bool leftIsLiteral = AE_NT_LITERAL == left->GetNodeType();
    if (!leftIsLiteral && AE_NT_LITERAL != right->GetNodeType())
    {
        return;
    }
    const short leftType = left->GetMetadata()->GetSqlType();
    const short rightType = right->GetMetadata()->GetSqlType();
    const auto isNumber = [](short sqlType) {
        return Types()->IsIntegerType(sqlType) || Types()->IsExactNumericType(sqlType) ||
               Types()->IsApproximateNumericType(sqlType);
    };
    if (leftType == rightType || !isNumber(leftType) || !isNumber(rightType))
    {
        return;
    }
    const short entry = AESqlTypesLookupTable::GetEntry(code, left->GetMetadata(), right->GetMetadata());
    // A number written in the text takes an exact operand's type, else the operation's.
    if (leftIsLiteral)
    {
        // With an INTEGER literal on the left and a DECIMAL operand on the right, the literal
        // becomes DECIMAL; beside a DOUBLE it takes the table's entry. When both operands are
        // literals, this branch retypes the left one and the right one stays.
        left->GetAsLiteral()->UpdateSqlType(Types()->IsExactNumericType(rightType) ? rightType : entry);
    }
    else
    {
        right->GetAsLiteral()->UpdateSqlType(Types()->IsExactNumericType(leftType) ? leftType : entry);
    }
}

bool AEBinaryValueExpr::UpdateMetadata(AELookupTableCode code)
{
    const short entry =
        AESqlTypesLookupTable::GetEntry(code, GetLeftOperand()->GetMetadata(), GetRightOperand()->GetMetadata());
    // Only the SQL type code is compared, so an operand going from DECIMAL(5,2) to DECIMAL(10,2)
    // does not by itself cause a new derivation if the result is DECIMAL both times.
    if (entry == GetMetadata()->GetSqlType())
    {
        return false;
    }
    InitializeMetadata(code);
    // True reports that the metadata was derived again, which does not prove that the resulting
    // type differs.
    return true;
}

} // namespace SQLEngine
} // namespace Orvex
