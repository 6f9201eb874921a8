/*
 * Builds the LIKE node, types it and manages the optional escape expression next to the two
 * operands kept by the binary base. Typing treats operands that are not character types as CHAR,
 * validates the pair, then prefers the coercion handler's answer to the lookup table. The escape
 * plays no part in typing, so it can be set or taken later without recomputing the metadata. Each
 * place that stores an escape also sets its parent to this node.
 */
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* LIKE_SOURCE_PATH = "AETree/Boolean/AELikePredicate";

// A non-character operand is matched as CHAR text when it converts to it.
short AsMatchedText(short sqlType)
{
    if (Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->IsAnyCharacterType(sqlType))
    {
        return sqlType;
    }
    // An INTEGER operand, for example, comes out as SQL_CHAR if that conversion is legal;
    // otherwise the statement is rejected with an SQL error.
    if (!AEUtils::IsConversionLegal(sqlType, SQL_CHAR))
    {
        throw SESqlErrorException(SESqlError(LikePredicateRequiresCharTypes));
    }
    return SQL_CHAR;
}
} // namespace

AELikePredicate::AELikePredicate(ICoercionHandler* handler, Support::SharedPtr<AEValueExpr> value,
    Support::SharedPtr<AEValueExpr> pattern, Support::SharedPtr<AEValueExpr> escape)
    : AEBinaryExprT(std::move(value), std::move(pattern)), m_escape(std::move(escape))
{
    if (!handler)
    {
        SE_THROW_INVALID_ARG(LIKE_SOURCE_PATH);
    }
    // The base receives only value and pattern, so the escape's parent link has to be set here.
    if (m_escape)
    {
        m_escape->SetParent(this);
    }
    InitializeMetadata(handler);
}

// Written by hand because the copy's escape must have the copy as its parent, which a defaulted
// constructor would not arrange.
AELikePredicate::AELikePredicate(const AELikePredicate& other)
    : AEBinaryExprT(other), m_escape(AECloneChild(other.m_escape))
{
    if (m_escape)
    {
        m_escape->SetParent(this);
    }
}

void AELikePredicate::InitializeMetadata(ICoercionHandler* handler)
{
    AEValueExpr* value = GetLeftOperand();
    AEValueExpr* pattern = GetRightOperand();
    // Only the type codes are mapped to text; the operands' own metadata stays unchanged, and that
    // is what the handler gets below.
    const short valueType = AsMatchedText(value->GetMetadata()->GetSqlType());
    const short patternType = AsMatchedText(pattern->GetMetadata()->GetSqlType());
    AESemantics::ValidatePredicateOperands(valueType, patternType, PS_NT_LIKE);
    Support::SqlTypeMetadata* answered = handler->CoerceLikeType(*value->GetMetadata(), *pattern->GetMetadata(),
        static_cast<unsigned int>(value->GetColumnSize()), static_cast<unsigned int>(pattern->GetColumnSize()));
    if (answered)
    {
        // The handler's type is stored as it is and the node takes ownership of it; the table is
        // not consulted.
        SetMetadata(answered);
        return;
    }
    // Both codes are character types by now, either originally or through AsMatchedText.
    const short typeCode = AESqlTypesLookupTable::GetEntry(AE_LUT_COMPARISON, valueType, true, patternType, true);
    SetMetadata(Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
        typeCode, false, Support::TDW_BUFFER_OWNED));
}

unsigned int AELikePredicate::GetChildCount() const
{
    // Must agree with GetChild: index 2 is valid exactly when the count is 3.
    return m_escape ? 3 : 2;
}

AENode* AELikePredicate::GetChild(unsigned int index)
{
    // Delegates to the const overload so that the index rules exist once; the cast is sound
    // because this object is not const here.
    return const_cast<AENode*>(static_cast<const AELikePredicate*>(this)->GetChild(index));
}

const AENode* AELikePredicate::GetChild(unsigned int index) const
{
    if (index < 2)
    {
        return AEBinaryExprT::GetChild(index);
    }
    if (2 == index && m_escape)
    {
        return m_escape.Get();
    }
    // Reached for index 2 without an escape and for every index above 2.
    SE_THROW_INVALID_ARG(LIKE_SOURCE_PATH);
}

void AELikePredicate::SetEscapeCharacter(Support::SharedPtr<AEValueExpr> escape)
{
    if (!escape)
    {
        SE_THROW_INVALID_ARG(LIKE_SOURCE_PATH);
    }
    // Setting fills an empty slot only; an escape already present is never silently replaced.
    if (m_escape)
    {
        SE_THROW_INVALID_OPR("SetEscapeCharacter", LIKE_SOURCE_PATH);
    }
    m_escape = std::move(escape);
    m_escape->SetParent(this);
}

Support::SharedPtr<AEValueExpr> AELikePredicate::TakeEscapeCharacter()
{
    if (!m_escape)
    {
        SE_THROW_INVALID_OPR("TakeEscapeCharacter", LIKE_SOURCE_PATH);
    }
    // Moves the predicate's reference out to the caller; calling this with no escape throws, so
    // check HasEscapeCharacter first.
    return Support::SharedPtr<AEValueExpr>(std::move(m_escape));
}

void AELikePredicate::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitLikePredicate(this);
}

AENode* AELikePredicate::Clone() const
{
    return new AELikePredicate(*this);
}

AENodeType AELikePredicate::GetNodeType() const
{
    return AE_NT_LIKE_PREDICATE;
}

Support::orvex_wstring AELikePredicate::GetLogString() const
{
    return Support::orvex_wstring(L"AELikePredicate");
}

} // namespace SQLEngine
} // namespace Orvex
