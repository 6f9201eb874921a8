/*
 * Resolves a column reference to the column that describes it and forwards every description query
 * there. GetColumn makes the choice: the execution relation answers if it is an outer join or an
 * indexed result, otherwise the named relation does. Nothing is cached, so moving the reference or
 * materializing it shows in the next answer. Constructor, copy and move all register the column
 * with its named relation, whose list must stay in step with m_namedRelation.
 */
#include "SQLEngine/AETree/Value/AEColumn.h"

#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* COLUMN_SOURCE_PATH = "AETree/Value/AEColumn";

// A null relation, a non-relational operation and an unnamed relation all give null, which the
// constructor then rejects.
AENamedRelationalExpr* NamedRelationOf(AEQueryOperation* relation)
{
    if (!relation || !relation->IsRelationalExpr() || !relation->GetAsRelationalExpr()->IsNamed())
    {
        return nullptr;
    }
    return relation->GetAsRelationalExpr()->GetAsNamedRelationalExpr();
}

// The execution relations whose columns describe a reference better than its table's: an outer
// join makes the other side's columns nullable, an indexed result serves its own.
bool AnswersForItsColumns(const ETRelationalExpr* relation)
{
    // A relation type not listed here, even another kind of join, leaves the answer to the named
    // relation.
    switch (relation->GetNodeType())
    {
        case ET_NT_FULL_OUTER_JOIN:
        case ET_NT_INDEXED_LEFT_OUTER_JOIN:
        case ET_NT_INDEXED_RESULT:
        case ET_NT_INDEXED_RIGHT_OUTER_JOIN:
        case ET_NT_LEFT_OUTER_JOIN:
        case ET_NT_RIGHT_OUTER_JOIN:
            return true;
        default:
            return false;
    }
}
} // namespace

AEColumn::AEColumn(const AEColumnInfo& info)
    : m_queryScope(info.m_queryScope),
      m_namedRelation(NamedRelationOf(info.m_relation)),
      m_materializedRelation(info.m_materializedRelation),
      m_columnNum(info.m_columnNum),
      m_isOuterRef(info.m_isOuterRef)
{
    if (!m_queryScope || !m_namedRelation || AEColumnInfo::NO_COLUMN == m_columnNum)
    {
        SE_THROW_INVALID_ARG(COLUMN_SOURCE_PATH);
    }
    // Registration comes after the checks, so a rejected column never enters the relation's list.
    m_namedRelation->AddReferencedColumn(this);
}

// The scope is not copied: it lives only while the build that resolved the name runs, and clones outlive it.
AEColumn::AEColumn(const AEColumn& other)
    : AETerminalExprT(other),
      m_queryScope(nullptr),
      m_namedRelation(other.m_namedRelation),
      m_materializedRelation(other.m_materializedRelation),
      m_columnNum(other.m_columnNum),
      m_isOuterRef(other.m_isOuterRef)
{
    // The copy is a separate object and needs its own entry in the relation's list, since that
    // entry is what keeps it alive.
    m_namedRelation->AddReferencedColumn(this);
}

void AEColumn::AcceptVisitor(AENodeVisitor& visitor)
{
    visitor.VisitColumn(this);
}

AENode* AEColumn::Clone() const
{
    AEColumn* copy = new AEColumn(*this);
    // The copy constructor carries the execution relation over, so it is cleared here. Until the
    // clone is materialized itself, its answers come from the named relation.
    copy->m_materializedRelation = nullptr;
    return copy;
}

AENodeType AEColumn::GetNodeType() const
{
    return AE_NT_COLUMN;
}

// Empty qualifiers are left out together with their separator: no catalog, schema S, table T and
// column C give "AEColumn: S.T.C".
Support::orvex_wstring AEColumn::GetLogString() const
{
    Support::orvex_wstring text(L"AEColumn: ");
    Support::orvex_wstring part;
    m_namedRelation->GetCatalogName(part);
    if (!part.IsEmpty())
    {
        text += part + s_separator;
    }
    m_namedRelation->GetSchemaName(part);
    if (!part.IsEmpty())
    {
        text += part + s_separator;
    }
    m_namedRelation->GetTableName(part);
    if (!part.IsEmpty())
    {
        text += part + s_separator;
    }
    GetColumn()->GetName(part);
    return text + part;
}

bool AEColumn::IsEqual(const AENode* other) const
{
    if (!AENode::IsEqual(other))
    {
        return false;
    }
    const AEColumn* column = other->GetAsValueExpr()->GetAsColumn();
    // Relations are compared by address, so the same column number under two relation nodes
    // differs. A clone of a materialized column also differs from its original, because Clone
    // clears the execution relation.
    return column->m_columnNum == m_columnNum && column->m_namedRelation == m_namedRelation &&
           column->m_materializedRelation == m_materializedRelation;
}

// The same m_columnNum indexes either relation, so it must be valid in whichever one answers.
DSI::IColumn* AEColumn::GetColumn() const
{
    if (m_materializedRelation && AnswersForItsColumns(m_materializedRelation))
    {
        return m_materializedRelation->GetColumn(m_columnNum);
    }
    return m_namedRelation->GetColumn(m_columnNum);
}

void AEColumn::SetNamedRelationalExpr(AENamedRelationalExpr* relation)
{
    // Registered with the new relation first, the column outlives its removal from the old one.
    RegisterWithNamedRelationalExpr(relation)->RemoveReferencedColumn(this);
}

AENamedRelationalExpr* AEColumn::RegisterWithNamedRelationalExpr(AENamedRelationalExpr* relation)
{
    // Without a relation nothing would keep the column alive or answer for it.
    if (!relation)
    {
        SE_THROW_INVALID_ARG(COLUMN_SOURCE_PATH);
    }
    // Adding comes before the pointer changes: if it throws, the column still points at its old
    // relation. The column number and the execution relation are left as they are.
    relation->AddReferencedColumn(this);
    AENamedRelationalExpr* old = m_namedRelation;
    m_namedRelation = relation;
    return old;
}

void AEColumn::GetLabel(Support::orvex_wstring& out)
{
    GetColumn()->GetLabel(out);
}

void AEColumn::GetName(Support::orvex_wstring& out)
{
    GetColumn()->GetName(out);
}

void AEColumn::GetTableName(Support::orvex_wstring& out)
{
    GetColumn()->GetTableName(out);
}

void AEColumn::GetCatalogName(Support::orvex_wstring& out)
{
    GetColumn()->GetCatalogName(out);
}

void AEColumn::GetSchemaName(Support::orvex_wstring& out)
{
    GetColumn()->GetSchemaName(out);
}

std::int32_t AEColumn::GetUpdatable()
{
    return GetColumn()->GetUpdatable();
}

std::int32_t AEColumn::GetSearchable()
{
    return GetColumn()->GetSearchable();
}

std::uintptr_t AEColumn::GetColumnSize()
{
    return GetColumn()->GetColumnSize();
}

bool AEColumn::IsAutoUnique()
{
    return GetColumn()->IsAutoUnique();
}

bool AEColumn::IsCaseSensitive()
{
    return GetColumn()->IsCaseSensitive();
}

// For a NOT NULL column on the right side of a LEFT OUTER JOIN, the answer changes to the join's
// once the reference is materialized with it.
DSI::DSINullable AEColumn::IsNullable()
{
    return GetColumn()->IsNullable();
}

bool AEColumn::IsUnnamed()
{
    return GetColumn()->IsUnnamed();
}

bool AEColumn::IsSortable()
{
    return GetColumn()->IsSortable();
}

std::int32_t AEColumn::GetCollatingCoercibility()
{
    return GetColumn()->GetCollatingCoercibility();
}

DSI::DSICollatingSequence& AEColumn::GetCollatingSequence()
{
    return GetColumn()->GetCollatingSequence();
}

// The pointer belongs to the designated column, not to this node. Fetch it again after the
// reference is moved, renumbered or materialized, as another column may then answer.
Support::SqlTypeMetadata* AEColumn::GetMetadata()
{
    return GetColumn()->GetMetadata();
}

DSI::DSIColumnMetadata* AEColumn::GetColumnMetadata()
{
    return GetColumn()->GetColumnMetadata();
}

} // namespace SQLEngine
} // namespace Orvex
