/*
 * Resolves column references against a nameable relation and lays a FROM-clause column list over
 * its columns. OverrideColumnNames checks the new names, then stores them together with renamed
 * columns built over the base columns; GetColumn hands those out once they exist. FindQColumn
 * first matches the table qualifier through MatchName, then looks the column up by name. A copy
 * takes over the names alone and builds its own renamed columns on its first GetColumn.
 */
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERenamedColumn.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

#include <limits>
#include <set>
#include <string>
#include <type_traits>

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Relational/AENamedRelationalExpr";

// Names that differ only in case are equivalent under this order, so a set holding ID refuses id.
// The maximum length makes the comparison cover whole names.
struct CaseFoldedLess
{
    bool operator()(const Support::orvex_wstring& left, const Support::orvex_wstring& right) const
    {
        return left.Compare(right, std::numeric_limits<int>::max(), false) < 0;
    }
};

template <bool CaseSensitive>
using NameSet = std::conditional_t<CaseSensitive, std::set<Support::orvex_wstring>,
    std::set<Support::orvex_wstring, CaseFoldedLess>>;

Support::orvex_wstring DecimalText(std::size_t number)
{
    return Support::orvex_wstring(std::to_string(number));
}
} // namespace

template <bool CaseSensitive>
void CheckNameUniqueness(const std::vector<Support::orvex_wstring>& names, const Support::orvex_wstring& relationName)
{
    NameSet<CaseSensitive> seen;
    for (const Support::orvex_wstring& name : names)
    {
        if (!seen.insert(name).second)
        {
            throw SESqlErrorException(SESqlError(CorrelationSpecNonUniqueColumns), {relationName, name});
        }
    }
}

// The template body lives in this source file, so both variants are instantiated here for callers
// that see just the declaration.
template void CheckNameUniqueness<true>(const std::vector<Support::orvex_wstring>&, const Support::orvex_wstring&);
template void CheckNameUniqueness<false>(const std::vector<Support::orvex_wstring>&, const Support::orvex_wstring&);

// m_renamedColumns starts empty because the source's entries sit on the source's own base columns,
// and a virtual call to GetBaseColumn cannot reach the derived class while this constructor runs.
AENamedRelationalExpr::AENamedRelationalExpr(const AENamedRelationalExpr& other)
    : AERelationalExpr(other), m_corName(other.m_corName), m_newNames(other.m_newNames)
{
}

AENamedRelationalExpr::AENamedRelationalExpr() = default;

AENamedRelationalExpr::~AENamedRelationalExpr() = default;

DSI::IColumn* AENamedRelationalExpr::GetColumn(std::uint16_t column)
{
    ApplyRename();
    if (m_renamedColumns.empty())
    {
        return GetBaseColumn(column);
    }
    if (column >= m_renamedColumns.size())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    return m_renamedColumns[column];
}

bool AENamedRelationalExpr::FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info)
{
    if (name.m_columnName.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const bool qualified = !name.m_tableName.IsEmpty();
    if (qualified && !MatchName(name, caseSensitive))
    {
        return false;
    }
    if (FindColumn(name.m_columnName, info.m_columnNum, caseSensitive))
    {
        info.m_relation = this;
        return true;
    }
    // The qualifier already matched this relation, so a missing column is an error. An unqualified
    // name may still belong to another relation and yields false.
    if (qualified)
    {
        throw SESqlErrorException(SESqlError(ColumnNotFound), {AEUtils::GetQColString(name)});
    }
    return false;
}

void AENamedRelationalExpr::GetQTableName(AEQTableName& out)
{
    GetCatalogName(out.m_catalogName);
    GetSchemaName(out.m_schemaName);
    GetTableName(out.m_tableName);
}

bool AENamedRelationalExpr::MatchName(const AEQTableName& name, bool caseSensitive)
{
    if (name.m_tableName.IsEmpty())
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    AEQTableName mine;
    GetQTableName(mine);
    // For a relation S.T, the qualifiers T and S.T match, while X.T fails on the schema.
    return name.m_tableName.IsEqual(mine.m_tableName, caseSensitive) &&
           (name.m_schemaName.IsEmpty() || name.m_schemaName.IsEqual(mine.m_schemaName, caseSensitive)) &&
           (name.m_catalogName.IsEmpty() || name.m_catalogName.IsEqual(mine.m_catalogName, caseSensitive));
}

void AENamedRelationalExpr::OverrideColumnNames(const std::vector<Support::orvex_wstring>& names, bool caseSensitive)
{
    if (m_corName.IsNull())
    {
        SE_THROW_INVALID_OPR("OverrideColumnNames", SOURCE_PATH);
    }
    const std::uint16_t count = GetColumnCount();
    if (names.size() != count)
    {
        throw SESqlErrorException(SESqlError(CorrelationSpecInvalidNumColumns),
            {m_corName, DecimalText(count), DecimalText(names.size())});
    }
    if (caseSensitive)
    {
        CheckNameUniqueness<true>(names, m_corName);
    }
    else
    {
        CheckNameUniqueness<false>(names, m_corName);
    }
    // Built before the names are stored, so an exception while building leaves the earlier rename
    // in place.
    m_renamedColumns = BuildRenamedColumns(names);
    m_newNames = names;
}

void AENamedRelationalExpr::ApplyRename()
{
    if (!m_newNames.empty() && m_renamedColumns.empty())
    {
        m_renamedColumns = BuildRenamedColumns(m_newNames);
    }
}

Support::AutoVector<AERenamedColumn> AENamedRelationalExpr::BuildRenamedColumns(
    const std::vector<Support::orvex_wstring>& names)
{
    Support::AutoVector<AERenamedColumn> renamed;
    renamed.reserve(names.size());
    for (std::uint16_t i = 0; i < names.size(); ++i)
    {
        // Reading the base column rather than GetColumn makes a second rename replace the first
        // instead of wrapping it.
        DSI::IColumn* base = GetBaseColumn(i);
        renamed.push_back(new AERenamedColumn(base, names[i], *base->GetColumnMetadata()));
    }
    return renamed;
}

} // namespace SQLEngine
} // namespace Orvex
