/*
 * Builds, types and compares aggregates over one operand. Construction checks the function id,
 * then the operand's presence, then its type, and only then derives the result type, so later
 * steps can rely on the earlier ones. The helpers in the unnamed namespace hold the type rules:
 * IsAccepted says what a function may take and ResultType what it gives back. Size, nullability
 * and column description are worked out on request from that result type, the function id and the
 * operand.
 */
#include "SQLEngine/AETree/Value/AEAggrFunction.h"

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEFunctionNames.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SEOperatorID.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <initializer_list>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* AGGR_SOURCE_PATH = "AETree/Value/AEAggrFunction";

// The scale DECIMAL averages and deviations carry: the engine's division rule over the operand's.
constexpr short AVERAGE_PRECISION = 38;
constexpr short AVERAGE_DIVISOR_PRECISION = 10;

Support::SqlDataTypeUtilities* Types()
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
}

Support::AutoPtr<Support::SqlTypeMetadata> NewType(short sqlType, bool isUnsigned)
{
    return Support::AutoPtr<Support::SqlTypeMetadata>(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            sqlType, isUnsigned, Support::TDW_BUFFER_OWNED));
}

// The name, checked before the operand is taken so that a bad id leaves no node behind. COUNT(*)
// has a node of its own.
Support::orvex_wstring CheckedName(SEAggrFunctionID id)
{
    if (SE_FUNCT_COUNT_STAR == id)
    {
        SE_THROW_INVALID_ARG(AGGR_SOURCE_PATH);
    }
    return SEGetStringForAggrFn(id);
}

// The id is judged before the operand.
Support::SharedPtr<AEValueExpr> CheckedOperand(SEAggrFunctionID id, Support::SharedPtr<AEValueExpr> operand)
{
    // Called only for its throw; the returned name is dropped here and fetched again for the
    // member.
    CheckedName(id);
    if (!operand)
    {
        SE_THROW_INVALID_OPR("InitializeMetadata", AGGR_SOURCE_PATH);
    }
    return operand;
}

bool IsOneOf(short sqlType, std::initializer_list<short> types)
{
    return std::find(types.begin(), types.end(), sqlType) != types.end();
}

bool IsIntegerOrBit(short sqlType)
{
    // BIT is tested by itself and then treated like an integer by the rules below.
    return SQL_BIT == sqlType || Types()->IsIntegerType(sqlType);
}

bool IsNumberOrBit(short sqlType)
{
    return IsIntegerOrBit(sqlType) || IsOneOf(sqlType, {SQL_NUMERIC, SQL_DECIMAL}) ||
        Types()->IsApproximateNumericType(sqlType);
}

// AVG and SUM list what they refuse, so a type not named, such as an interval, passes. The
// deviation and variance functions list what they take, so an interval fails there. MAX and MIN
// refuse one type, and COUNT reaches the default and takes anything.
bool IsAccepted(SEAggrFunctionID id, short sqlType)
{
    switch (id)
    {
        case SE_FUNCT_AVG:
        case SE_FUNCT_SUM:
            return !IsOneOf(sqlType,
                {SQL_CHAR, SQL_VARCHAR, SQL_LONGVARCHAR, SQL_WCHAR, SQL_WVARCHAR, SQL_WLONGVARCHAR, SQL_BINARY,
                    SQL_VARBINARY, SQL_LONGVARBINARY, SQL_DATE, SQL_TIME, SQL_TIMESTAMP, SQL_TYPE_DATE,
                    SQL_TYPE_TIME, SQL_TYPE_TIMESTAMP});
        case SE_FUNCT_STDDEV:
        case SE_FUNCT_STDDEV_POP:
        case SE_FUNCT_VAR:
        case SE_FUNCT_VAR_POP: return IsNumberOrBit(sqlType);
        case SE_FUNCT_MAX:
        case SE_FUNCT_MIN: return SQL_LONGVARBINARY != sqlType;
        default: return true;
    }
}

// SUM and the statistics over a type that is neither exact nor approximate numeric.
Support::AutoPtr<Support::SqlTypeMetadata> NonNumericResult(Support::SqlTypeMetadata& operand)
{
    Support::AutoPtr<Support::SqlTypeMetadata> result = NewType(operand.GetSqlType(), false);
    // An interval's two precisions are copied from the operand; any other type keeps what the
    // factory gave it.
    if (Types()->IsIntervalType(operand.GetSqlType()))
    {
        result->SetLengthOrIntervalPrecision(operand.GetLengthOrIntervalPrecision());
        result->SetPrecision(operand.GetPrecision());
    }
    return result;
}

Support::AutoPtr<Support::SqlTypeMetadata> ResultType(SEAggrFunctionID id, Support::SqlTypeMetadata& operand)
{
    const short sqlType = operand.GetSqlType();
    const bool isExact = IsOneOf(sqlType, {SQL_NUMERIC, SQL_DECIMAL});
    const bool isApproximateOrInteger = Types()->IsApproximateNumericType(sqlType) || IsIntegerOrBit(sqlType);
    switch (id)
    {
        // COUNT ignores the operand's type: the result is an unsigned BIGINT even over text.
        case SE_FUNCT_COUNT: return NewType(SQL_BIGINT, true);
        case SE_FUNCT_MAX:
        // The result is one of the operand's own values, so its full type is cloned, length and
        // scale included.
        case SE_FUNCT_MIN: return AEUtils::CloneMetadata(&operand);
        case SE_FUNCT_SUM:
            // An exact SUM keeps the operand's type unwidened, so DECIMAL(10,2) gives
            // DECIMAL(10,2), while an INTEGER operand gives DOUBLE.
            if (isExact)
            {
                return AEUtils::CloneMetadata(&operand);
            }
            return isApproximateOrInteger ? NewType(SQL_DOUBLE, false) : NonNumericResult(operand);
        // AVG and the deviation and variance functions arrive here.
        default:
            if (isExact)
            {
                // A NUMERIC operand also yields DECIMAL. Only its scale matters: for NUMERIC(10,2)
                // the scale rule receives 38, 10, 2 and 0, and the operand's precision of 10 is
                // not used.
                Support::AutoPtr<Support::SqlTypeMetadata> result = NewType(SQL_DECIMAL, false);
                result->SetPrecision(AVERAGE_PRECISION);
                result->SetScale(AEMetadataUtils::CalcScale(
                    SE_OP_DIVIDE, AVERAGE_PRECISION, AVERAGE_DIVISOR_PRECISION, operand.GetScale(), 0));
                return result;
            }
            return isApproximateOrInteger ? NewType(SQL_DOUBLE, false) : NonNumericResult(operand);
    }
}

} // namespace

// The base is initialised before the members, so a bad id or a null operand throws before anything
// else is built. CheckedOperand takes the id as a parameter because m_id is not yet set at that
// point.
AEAggrFunction::AEAggrFunction(
    SEAggrFunctionID id, SESetQuantifier quantifier, Support::SharedPtr<AEValueExpr> operand)
    : AEUnaryValueExpr(CheckedOperand(id, std::move(operand))),
      m_id(id),
      m_name(CheckedName(id)),
      m_quantifier(quantifier)
{
    // Must precede InitializeMetadata: ResultType has no refusal of its own and would give a type
    // to an operand the function cannot take.
    Validate();
    InitializeMetadata();
}

void AEAggrFunction::InitializeMetadata()
{
    SetMetadata(ResultType(m_id, *GetOperand()->GetMetadata()));
}

void AEAggrFunction::Validate()
{
    const short sqlType = GetOperand()->GetMetadata()->GetSqlType();
    if (!IsAccepted(m_id, sqlType))
    {
        // The message names the operand's type first, then the function.
        throw SESqlErrorException(
            SESqlError(InvalidOperandTypeForSetFn), {Types()->GetStringForSqlType(sqlType), m_name});
    }
}

void AEAggrFunction::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitAggrFunction(this);
}

AENode* AEAggrFunction::Clone() const
{
    return new AEAggrFunction(*this);
}

AENodeType AEAggrFunction::GetNodeType() const
{
    return AE_NT_AGGR_FUNCTION;
}

Support::orvex_wstring AEAggrFunction::GetLogString() const
{
    Support::orvex_wstring text(L"AEAggrFunction: ");
    text += m_name;
    switch (m_quantifier)
    {
        case SE_SET_QUANTIFIER_ALL: text += Support::orvex_wstring(L" ALL"); break;
        case SE_SET_QUANTIFIER_DISTINCT: text += Support::orvex_wstring(L" DISTINCT"); break;
        // Only ALL and DISTINCT are valid here; another quantifier is a logic error rather than a
        // user's mistake.
        default: throw SELogicErrorException(SE_EK_LOGIC_ERROR, SEErrorPlace(AGGR_SOURCE_PATH, __LINE__));
    }
    return text;
}

bool AEAggrFunction::IsEqual(const AENode* other) const
{
    if (!other || AE_NT_AGGR_FUNCTION != other->GetNodeType())
    {
        return false;
    }
    // The node type was checked above, so the cast meets an aggregate.
    const AEAggrFunction* aggregate = other->GetAsValueExpr()->GetAsAggrFunction();
    if (aggregate->m_id != m_id || aggregate->m_quantifier != m_quantifier)
    {
        return false;
    }
    const AEValueExpr* operand = GetOperand();
    const AEValueExpr* otherOperand = aggregate->GetOperand();
    if (!operand || !otherOperand)
    {
        // Two missing operands are equal; one missing operand is not equal to a present one.
        return operand == otherOperand;
    }
    // Operands are compared by equivalence, not identity of form, so SUM(a + 1) can match SUM(1 +
    // a) when the addition is numeric.
    return operand->IsEquivalent(otherOperand);
}

Support::SqlTypeMetadata* AEAggrFunction::GetMetadata()
{
    return AEValueExpr::GetMetadata();
}

std::uintptr_t AEAggrFunction::GetColumnSize()
{
    Support::SqlTypeMetadata* metadata = GetMetadata();
    return metadata->GetColumnSize(metadata->GetLengthOrIntervalPrecision());
}

DSI::DSINullable AEAggrFunction::IsNullable()
{
    return SE_FUNCT_COUNT == m_id ? DSI::DSI_NO_NULLS : DSI::DSI_NULLABLE;
}

DSI::DSIColumnMetadata* AEAggrFunction::GetColumnMetadata()
{
    // The whole description is copied first and the aggregate's own values written over it; in the
    // other order the copy would wipe them out. The returned pointer is to a member that the next
    // call rewrites.
    m_columnDescription = *AEUnaryValueExpr::GetColumnMetadata();
    m_columnDescription.m_nullable = IsNullable();
    m_columnDescription.m_columnLength =
        static_cast<std::uint32_t>(GetMetadata()->GetLengthOrIntervalPrecision());
    return &m_columnDescription;
}

} // namespace SQLEngine
} // namespace Orvex
