/*
 * Keeps the state shared by the relational operators: the column references that read a relation
 * and the links to its origin and execution operator. References are added and dropped one entry
 * at a time or in a batch, and each entry holds its own share of the column.
 * UpdateReferencedColumns walks down the tree to point those columns at one execution relation.
 * The casts defined here throw, and a concrete class overrides the one that fits it.
 */
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"

#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/SEErrorPlace.h"

#include <algorithm>
#include <unordered_map>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Relational/AERelationalExpr";
}

AERelationalExpr::AERelationalExpr() : m_indexes(false)
{
}

// The origin is the immediate source, so a copy of a copy points to the first copy. It is a plain
// pointer and does not keep that node alive.
AERelationalExpr::AERelationalExpr(const AERelationalExpr& other)
    : AEQueryOperation(other),
      m_indexes(false),
      m_origin(const_cast<AERelationalExpr*>(&other)),
      m_isOuterJoinExpr(other.m_isOuterJoinExpr)
{
}

AERelationalExpr::~AERelationalExpr()
{
    // Reset explicitly because the standard does not fix the order in which a vector destroys its
    // elements.
    for (Support::SharedPtr<AEColumn>& column : m_referencedColumns)
    {
        column.Reset();
    }
}

// Generates the const and non-const refusal for each cast. The shared class list also drives the
// declarations in the header, so a class added there gets both.
#define AE_REFUSE_RELATIONAL_CAST(Name)                                                                \
    AE##Name* AERelationalExpr::GetAs##Name() { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }   \
    const AE##Name* AERelationalExpr::GetAs##Name() const { SE_THROW_INVALID_OPR("GetAs" #Name, SOURCE_PATH); }
AE_REFUSE_RELATIONAL_CAST(BinaryRelationalExpr)
AE_REFUSE_RELATIONAL_CAST(UnaryRelationalExpr)
AE_REFUSE_RELATIONAL_CAST(NamedRelationalExpr)
AE_RELATIONAL_CAST_CLASSES(AE_REFUSE_RELATIONAL_CAST)
#undef AE_REFUSE_RELATIONAL_CAST

bool AERelationalExpr::FindQColumn(const AEQColumnName&, bool, AEColumnInfo&)
{
    SE_THROW_INVALID_OPR("FindQColumn", SOURCE_PATH);
}

void AERelationalExpr::AddReferencedColumn(AEColumn* column)
{
    m_referencedColumns.emplace_back(column);
}

void AERelationalExpr::RemoveReferencedColumn(AEColumn* column)
{
    auto found = std::find_if(m_referencedColumns.begin(), m_referencedColumns.end(),
        [column](const Support::SharedPtr<AEColumn>& entry) { return entry.Get() == column; });
    if (found != m_referencedColumns.end())
    {
        // The share goes with the entry, possibly the column's last.
        m_referencedColumns.erase(found);
    }
}

void AERelationalExpr::RemoveReferencedColumns(const std::vector<AEColumn*>& columns)
{
    if (columns.empty())
    {
        return;
    }
    // Entries still to drop per column; the earliest entries go, as one removal after another would.
    std::unordered_map<const AEColumn*, std::size_t> pending;
    for (const AEColumn* column : columns)
    {
        ++pending[column];
    }
    std::size_t kept = 0;
    // Entries that stay are moved forward over the dropped ones, keeping their order. Removing A
    // from A, B, A, C drops entry 0, uses up the pending count, and leaves B, A, C with kept at 3.
    for (std::size_t i = 0; i < m_referencedColumns.size(); ++i)
    {
        auto found = pending.find(m_referencedColumns[i].Get());
        if (found != pending.end() && 0 < found->second)
        {
            --found->second;
            continue;
        }
        // Until something is dropped both indexes agree, and the check avoids moving an entry onto
        // itself.
        if (kept != i)
        {
            m_referencedColumns[kept] = std::move(m_referencedColumns[i]);
        }
        ++kept;
    }
    // The shares go with the entries, possibly the columns' last.
    m_referencedColumns.resize(kept);
}

void AERelationalExpr::UpdateReferencedColumns(ETRelationalExpr* materialized)
{
    for (const Support::SharedPtr<AEColumn>& column : m_referencedColumns)
    {
        column->SetMaterializedRelationalExpr(materialized);
    }
    for (unsigned int i = 0; i < GetChildCount(); ++i)
    {
        AENode* child = GetChild(i);
        // A child slot may be null, as a join's condition can be. Children that are not relational
        // are not entered, so relations nested inside them are not reached from here.
        if (child && child->IsRelationalExpr())
        {
            child->GetAsRelationalExpr()->UpdateReferencedColumns(materialized);
        }
    }
}

} // namespace SQLEngine
} // namespace Orvex
