/*
 * Types a CASE that compares one operand with the value of each WHEN clause. Construction, copying
 * and SetCaseOperand end in InitializeMetadata, which first builds a comparison type and column
 * description per clause and then the result type. The CASE owns these entries while each clause
 * keeps a raw pointer to its type, so both sides have to be updated together. Separately,
 * GetWhenClauseMetadata folds the WHEN values into one type on demand, without looking at the
 * operand.
 */
#include "SQLEngine/AETree/Value/AESimpleCase.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SEOperatorID.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SIMPLE_CASE_SOURCE_PATH = "AETree/Value/AESimpleCase";

// The list must hold simple WHEN clauses: for another kind of value, the cast inherited from
// AEValueExpr throws.
AESimpleWhenClause* ClauseAt(AEValueList& list, unsigned int index)
{
    return list.GetChild(index)->GetAsValueExpr()->GetAsSimpleWhenClause();
}

// The node type is tested first, so the type is requested only from literals; a character column
// gives false.
bool IsCharacterLiteral(AEValueExpr* value)
{
    return AE_NT_LITERAL == value->GetNodeType() &&
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->IsAnyCharacterType(
            value->GetMetadata()->GetSqlType());
}

unsigned int SizeOf(AEValueExpr* value)
{
    return static_cast<unsigned int>(value->GetColumnSize());
}

} // namespace

AESimpleCase::AESimpleCase(Support::SharedPtr<AEValueExpr> caseOperand, Support::AutoPtr<AEValueList> whenClauses,
    Support::SharedPtr<AEValueExpr> elseClause, ICoercionHandler* handler)
    : AECaseExpr(std::move(whenClauses), std::move(elseClause), handler), m_caseOperand(std::move(caseOperand))
{
    if (!m_caseOperand)
    {
        SE_THROW_INVALID_ARG(SIMPLE_CASE_SOURCE_PATH);
    }
    m_caseOperand->SetParent(this);
    InitializeMetadata();
}

// The comparison entries and the folded WHEN type are not copied. The cloned clauses start without
// a comparison type, and InitializeMetadata builds fresh entries that this copy owns.
AESimpleCase::AESimpleCase(const AESimpleCase& other)
    : AECaseExpr(other), m_caseOperand(AECloneChild(other.m_caseOperand))
{
    if (m_caseOperand)
    {
        m_caseOperand->SetParent(this);
    }
    InitializeMetadata();
}

AESimpleCase::~AESimpleCase() = default;

void AESimpleCase::InitializeMetadata()
{
    // Either part can be missing, for example when a node is copied after TakeCaseOperand; typing
    // then waits until SetCaseOperand runs this again.
    if (!m_caseOperand || !GetWhenClauseList())
    {
        return;
    }
    // Comparison errors come before result-type errors.
    CoerceComparisonMetadata();
    InstallResultMetadata();
}

void AESimpleCase::CoerceComparisonMetadata()
{
    AEValueList& clauses = *GetWhenClauseList();
    ICoercionHandler* handler = GetCoercionHandler();
    Support::SqlTypeMetadata& operandType = *m_caseOperand->GetMetadata();
    DSI::DSIColumnMetadata& operandColumn = *m_caseOperand->GetColumnMetadata();

    // New entries are collected in locals, so an exception halfway leaves the old entries and the
    // clauses' pointers to them intact.
    std::vector<std::unique_ptr<Support::SqlTypeMetadata>> types;
    std::vector<std::unique_ptr<DSI::DSIColumnMetadata>> columns;
    for (unsigned int i = 0; i < clauses.GetChildCount(); ++i)
    {
        AEValueExpr* whenValue = ClauseAt(clauses, i)->GetLeftOperand();
        Support::SqlTypeMetadata& whenType = *whenValue->GetMetadata();
        // The handler gets the first say on the type. A null answer, or no handler at all, leads
        // to the default rules below.
        std::unique_ptr<Support::SqlTypeMetadata> type(handler
                ? handler->CoerceComparisonType(operandType, whenType, SizeOf(m_caseOperand.Get()), SizeOf(whenValue))
                : nullptr);
        if (!type)
        {
            // A NULL value brings no type of its own to the comparison, so it takes a copy of the
            // operand's type. With an INTEGER operand, WHEN NULL is compared as INTEGER.
            type.reset(AE_NT_NULL == whenValue->GetNodeType()
                    ? new Support::SqlTypeMetadata(operandType)
                    : AEMetadataUtils::CoerceComparisonType(m_caseOperand.Get(), whenValue));
        }
        auto column = std::make_unique<DSI::DSIColumnMetadata>();
        if (handler)
        {
            handler->CoerceOtherColumnMetadata(operandColumn, *whenValue->GetColumnMetadata(), *column);
        }
        // Runs after the type is settled, because the SQL type and signedness passed in are those
        // of the comparison and not of either side.
        AEMetadataUtils::CoerceColumnMetadata(SE_OP_NONE, type->GetSqlType(), !type->IsUnsigned(), operandColumn,
            *whenValue->GetColumnMetadata(), *column);
        types.push_back(std::move(type));
        columns.push_back(std::move(column));
    }
    // After the swaps the locals hold the previous entries, which are freed only on return. By
    // then the loop below has pointed each clause at its new entry, so no clause is left with a
    // freed one.
    m_comparisonMetadata.swap(types);
    m_comparisonColumnMetadata.swap(columns);
    for (unsigned int i = 0; i < clauses.GetChildCount(); ++i)
    {
        ClauseAt(clauses, i)->SetComparisonMetadata(m_comparisonMetadata[i].get());
    }
}

Support::SqlTypeMetadata* AESimpleCase::GetWhenClauseMetadata()
{
    // The kept type depends on the WHEN values alone, so replacing the case operand does not make
    // it stale.
    if (m_whenClauseMetadata.IsNull())
    {
        AEValueList& clauses = *GetWhenClauseList();
        ICoercionHandler* handler = GetCoercionHandler();
        // Clause 0 seeds the fold, so the list must not be empty.
        AEValueExpr* first = ClauseAt(clauses, 0)->GetLeftOperand();
        Support::AutoPtr<Support::SqlTypeMetadata> folded(new Support::SqlTypeMetadata(*first->GetMetadata()));
        // The folded side stays a character literal only while every value folded in is one.
        bool foldedIsCharLiteral = IsCharacterLiteral(first);
        // Starting at 0 coerces the first value with itself, so even a single clause passes
        // through the handler or the default rules.
        for (unsigned int i = 0; i < clauses.GetChildCount(); ++i)
        {
            AEValueExpr* whenValue = ClauseAt(clauses, i)->GetLeftOperand();
            Support::SqlTypeMetadata* next = handler
                ? handler->CoerceComparisonType(*whenValue->GetMetadata(), *folded, SizeOf(whenValue), SizeOf(first))
                : nullptr;
            if (!next)
            {
                next = AEMetadataUtils::CoerceComparisonType(
                    whenValue->GetMetadata(), folded.Get(), IsCharacterLiteral(whenValue), foldedIsCharLiteral);
            }
            // The new type replaces the old one only after the coercion that read the old one has
            // finished.
            folded = Support::AutoPtr<Support::SqlTypeMetadata>(next);
            // Updated after the coercion, which needs the flag as it stood before this value. For
            // 'a', 'b' and then a character column, all three calls see true; a fourth value would
            // see false.
            foldedIsCharLiteral = foldedIsCharLiteral && IsCharacterLiteral(whenValue);
        }
        m_whenClauseMetadata = std::move(folded);
    }
    return m_whenClauseMetadata.Get();
}

std::vector<Support::SqlTypeMetadata*> AESimpleCase::GetComparisonMetadata() const
{
    std::vector<Support::SqlTypeMetadata*> types;
    for (const auto& type : m_comparisonMetadata)
    {
        types.push_back(type.get());
    }
    return types;
}

std::vector<DSI::DSIColumnMetadata*> AESimpleCase::GetComparisonColumnMetadata() const
{
    std::vector<DSI::DSIColumnMetadata*> columns;
    for (const auto& column : m_comparisonColumnMetadata)
    {
        columns.push_back(column.get());
    }
    return columns;
}

AEValueExpr* AESimpleCase::GetCaseOperand() const
{
    if (!m_caseOperand)
    {
        SE_THROW_INVALID_OPR("GetCaseOperand", SIMPLE_CASE_SOURCE_PATH);
    }
    return m_caseOperand.Get();
}

// Leaves the slot empty: GetCaseOperand throws and child 0 is null until SetCaseOperand fills it.
// The comparison types stay in place meanwhile.
Support::SharedPtr<AEValueExpr> AESimpleCase::TakeCaseOperand()
{
    if (!m_caseOperand)
    {
        SE_THROW_INVALID_OPR("TakeCaseOperand", SIMPLE_CASE_SOURCE_PATH);
    }
    return std::move(m_caseOperand);
}

void AESimpleCase::SetCaseOperand(Support::SharedPtr<AEValueExpr> caseOperand)
{
    if (!caseOperand)
    {
        SE_THROW_INVALID_ARG(SIMPLE_CASE_SOURCE_PATH);
    }
    // An operand still in place is not overwritten; it has to be taken out first. A null argument
    // is refused before this test, so it fails the same way whether or not the slot is filled.
    if (m_caseOperand)
    {
        SE_THROW_INVALID_OPR("SetCaseOperand", SIMPLE_CASE_SOURCE_PATH);
    }
    m_caseOperand = std::move(caseOperand);
    m_caseOperand->SetParent(this);
    InitializeMetadata();
}

AENode* AESimpleCase::GetChild(unsigned int index)
{
    // The operand is child 0 and shifts the others by one: index 1 becomes case child 0, index 2
    // becomes case child 1. GetChildCount adds the same one.
    return 0 == index ? m_caseOperand.Get() : GetCaseChild(index - 1);
}

const AENode* AESimpleCase::GetChild(unsigned int index) const
{
    return 0 == index ? m_caseOperand.Get() : GetCaseChild(index - 1);
}

void AESimpleCase::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitSimpleCase(this);
}

AENode* AESimpleCase::Clone() const
{
    return new AESimpleCase(*this);
}

AENodeType AESimpleCase::GetNodeType() const
{
    return AE_NT_SIMPLE_CASE;
}

Support::orvex_wstring AESimpleCase::GetLogString() const
{
    return Support::orvex_wstring(L"AESimpleCase");
}

} // namespace SQLEngine
} // namespace Orvex
