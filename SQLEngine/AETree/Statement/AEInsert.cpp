/*
 * Implements the INSERT node, which does its checking while it is built: source and target must
 * have the same number of columns, DEFAULT and literal values in VALUES rows are typed from their
 * target columns, and then conversions and duplicate columns are checked. The column list is held
 * outside the binary template's two operands, so this code sets its parent, clones it and presents
 * it as a third child itself. TakeInsertColumns lends the list out and SetInsertColumns puts one
 * back; Validate and Clone throw in between.
 */
#include "SQLEngine/AETree/Statement/AEInsert.h"

#include "SQLEngine/AETree/AECloneChild.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AETableConstructor.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <string>
#include <utility>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* INSERT_SOURCE_PATH = "AETree/Statement/AEInsert";

Support::orvex_wstring Count(std::uint16_t count)
{
    return Support::orvex_wstring(std::to_string(count));
}

Support::orvex_wstring TypeName(short sqlType)
{
    return Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance->GetStringForSqlType(sqlType);
}

} // namespace

AEInsert::AEInsert(Support::AutoPtr<AETable> table, Support::AutoPtr<AEValueList> insertColumns,
    Support::AutoPtr<AERelationalExpr> source, DSIExtDataEngineContext* context)
    : AEBinaryExprT(std::move(table), std::move(source)),
      m_insertColumns(std::move(insertColumns)),
      m_context(context),
      m_isRecursionKnown(false),
      m_isRecursive(false),
      m_isValidated(false)
{
    // An INSERT written without columns passes an empty list, so null is a caller's mistake. It
    // has to be caught here, before SetParent goes through the pointer.
    if (!m_insertColumns)
    {
        SE_THROW_INVALID_ARG(INSERT_SOURCE_PATH);
    }
    m_insertColumns->SetParent(this);
    // Runs before Validate, so that the conversion checks see the source after its DEFAULT and
    // literal values have been typed.
    UpdateDefaultAndLiteralMetadata();
    Validate();
}

// Reached through Clone, which has already refused a taken list, so the SetParent call in the body
// has a list to work on.
AEInsert::AEInsert(const AEInsert& other)
    : AEBinaryExprT(other),
      m_insertColumns(AECloneChild(other.m_insertColumns)),
      m_context(other.m_context),
      m_isRecursionKnown(other.m_isRecursionKnown),
      m_isRecursive(other.m_isRecursive),
      m_isValidated(other.m_isValidated)
{
    // The cloned list belongs to the new node, so its parent must be this node and not the one
    // copied from.
    m_insertColumns->SetParent(this);
}

void AEInsert::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitInsert(this);
}

AENode* AEInsert::Clone() const
{
    // Checked before the copy is made, so a refusal copies nothing.
    RequireInsertColumns("Clone");
    return new AEInsert(*this);
}

AENodeType AEInsert::GetNodeType() const
{
    return AE_NT_INSERT;
}

Support::orvex_wstring AEInsert::GetLogString() const
{
    return Support::orvex_wstring(L"AEInsert");
}

// False in two cases: the list is taken, or it is empty. An empty list stands for all columns of
// the table in table order, and the methods below then ask the table instead.
bool AEInsert::HasColumnChild() const
{
    return m_insertColumns && 0 != m_insertColumns->GetChildCount();
}

unsigned int AEInsert::GetChildCount() const
{
    // INSERT INTO t (a, b) has three children; INSERT INTO t without a list has two.
    return HasColumnChild() ? 3 : 2;
}

AENode* AEInsert::GetChild(unsigned int index)
{
    // The index rules live in the const overload alone. Casting const away from its result is
    // allowed because this object is not const here.
    return const_cast<AENode*>(static_cast<const AEInsert*>(this)->GetChild(index));
}

const AENode* AEInsert::GetChild(unsigned int index) const
{
    if (!HasColumnChild())
    {
        return AEBinaryExprT::GetChild(index);
    }
    if (index > 2)
    {
        SE_THROW_INVALID_ARG(INSERT_SOURCE_PATH);
    }
    // Index 2 is the column list; 0 and 1, the table and the source, are left to the template.
    return 2 == index ? m_insertColumns.Get() : AEBinaryExprT::GetChild(index);
}

Support::AutoPtr<AEValueList> AEInsert::TakeInsertColumns()
{
    RequireInsertColumns("TakeInsertColumns");
    // Ownership goes to the caller and the member is left null, so a second take before
    // SetInsertColumns throws.
    return Support::AutoPtr<AEValueList>(std::move(m_insertColumns));
}

void AEInsert::SetInsertColumns(Support::AutoPtr<AEValueList> insertColumns)
{
    if (!insertColumns)
    {
        SE_THROW_INVALID_ARG(INSERT_SOURCE_PATH);
    }
    // Only an empty slot can be filled: to replace a list, take the old one first.
    if (m_insertColumns)
    {
        SE_THROW_INVALID_OPR("SetInsertColumns", INSERT_SOURCE_PATH);
    }
    m_insertColumns = std::move(insertColumns);
    m_insertColumns->SetParent(this);
}

AEValueList* AEInsert::RequireInsertColumns(const char* operation) const
{
    if (!m_insertColumns)
    {
        SE_THROW_INVALID_OPR(operation, INSERT_SOURCE_PATH);
    }
    return m_insertColumns.Get();
}

void AEInsert::ValidateNumberColumns()
{
    const std::uint16_t sourceCount = GetRightOperand()->GetColumnCount();
    const std::uint16_t targetCount = HasColumnChild()
        ? static_cast<std::uint16_t>(m_insertColumns->GetChildCount())
        : GetLeftOperand()->GetColumnCount();
    // For INSERT INTO t (a, b) VALUES (1, 2, 3) the source count is 3 and the target count 2, so
    // this throws with "3" and "2", source first. Without a list the target count is that of the
    // whole table.
    if (sourceCount != targetCount)
    {
        throw SESqlErrorException(SESqlError(InvalidNumberInsertValues), {Count(sourceCount), Count(targetCount)});
    }
}

// Entry i of the result is the type for source column i, in list order if there is a list and in
// table order if not. The callers rely on this to pair targets with values by position.
std::vector<Support::SqlTypeMetadata*> AEInsert::GetTargetTypes()
{
    std::vector<Support::SqlTypeMetadata*> types;
    if (HasColumnChild())
    {
        for (unsigned int i = 0; i < m_insertColumns->GetChildCount(); ++i)
        {
            // Each list entry has to be a column, since its type is read through GetAsColumn.
            types.push_back(m_insertColumns->GetChild(i)->GetAsValueExpr()->GetAsColumn()->GetMetadata());
        }
    }
    else
    {
        AETable* table = GetLeftOperand();
        for (std::uint16_t i = 0; i < table->GetColumnCount(); ++i)
        {
            types.push_back(table->GetColumn(i)->GetMetadata());
        }
    }
    return types;
}

void AEInsert::UpdateDefaultAndLiteralMetadata()
{
    // A wrong column count is reported before any value has been retyped.
    ValidateNumberColumns();
    const std::vector<Support::SqlTypeMetadata*> targets = GetTargetTypes();
    // The walk takes in the whole source and not just its root, so table constructors deeper in a
    // query have their values typed too.
    AETreeWalker walker(GetRightOperand());
    while (walker.HasMore())
    {
        AENode* node = walker.GetNext();
        if (AE_NT_TABLE_CONSTRUCTOR != node->GetNodeType())
        {
            continue;
        }
        AEValueList* row = node->GetAsRelationalExpr()->GetAsTableConstructor()->GetOperand();
        // A row nested in a subquery may be longer than the target; its surplus values keep their types.
        for (unsigned int j = 0; j < row->GetChildCount() && j < targets.size(); ++j)
        {
            AEValueExpr* value = row->GetChild(j)->GetAsValueExpr();
            if (AE_NT_DEFAULT == value->GetNodeType())
            {
                // With targets (a, b) and the row (DEFAULT, 5), j = 0 gives the DEFAULT the
                // metadata of a, and j = 1 sends the 5 to be fitted to b.
                value->GetAsDefault()->SetMetadata(targets[j]);
            }
            else
            {
                AESetClause::FitLiteralToColumn(targets[j], value);
            }
        }
    }
}

void AEInsert::CheckConversion(Support::SqlTypeMetadata* target, std::uint16_t sourceColumn)
{
    const short targetType = target->GetSqlType();
    const short sourceType = GetRightOperand()->GetColumn(sourceColumn)->GetMetadata()->GetSqlType();
    // The source's values are converted into the target column.
    if (!AEUtils::IsConversionLegal(sourceType, targetType))
    {
        // The message takes the target type first and the source type second, the reverse of the
        // order IsConversionLegal takes them in.
        throw SESqlErrorException(SESqlError(IncompatibleInsertType), {TypeName(targetType), TypeName(sourceType)});
    }
}

void AEInsert::Validate()
{
    RequireInsertColumns("Validate");
    if (!m_isValidated)
    {
        // Must come before the loop below, which uses target positions as source column numbers.
        ValidateNumberColumns();
    }
    const std::vector<Support::SqlTypeMetadata*> targets = GetTargetTypes();
    for (std::size_t i = 0; i < targets.size(); ++i)
    {
        CheckConversion(targets[i], static_cast<std::uint16_t>(i));
        if (m_isValidated || !HasColumnChild())
        {
            continue;
        }
        AENode* entry = m_insertColumns->GetChild(static_cast<unsigned int>(i));
        // Starting at i + 1 compares each pair once. For the list (a, b, a), i = 0 differs from
        // entry 1, matches entry 2 and throws with the name a.
        for (unsigned int j = static_cast<unsigned int>(i) + 1; j < m_insertColumns->GetChildCount(); ++j)
        {
            if (entry->IsEquivalent(m_insertColumns->GetChild(j)))
            {
                Support::orvex_wstring name;
                entry->GetAsValueExpr()->GetName(name);
                throw SESqlErrorException(SESqlError(DuplicateInsertColumn), {name});
            }
        }
    }
    AENode::Validate();
    // Set only after every check has passed. If one throws, the flag stays false and the next call
    // repeats the count and duplicate checks as well.
    m_isValidated = true;
}

bool AEInsert::IsRecursive()
{
    if (!m_isRecursionKnown)
    {
        AETreeWalker walker(GetRightOperand());
        while (walker.HasMore() && !m_isRecursive)
        {
            // Nodes of every kind are passed in, so telling a table from other nodes is left to
            // IsSameUnderlyingTable. INSERT INTO t SELECT * FROM t ends the loop as soon as the
            // inner t is reached.
            m_isRecursive = GetLeftOperand()->IsSameUnderlyingTable(walker.GetNext());
        }
        // Set after a "no" as well as a "yes", so a source that does not read the target is not
        // walked again. Later changes to the source do not alter the answer.
        m_isRecursionKnown = true;
    }
    return m_isRecursive;
}

} // namespace SQLEngine
} // namespace Orvex
