#include "SQLEngine/AEBuilder/AETableSymbols.h"

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/SEErrorPlace.h"
#include "SQLEngine/SESqlErrorException.h"

#include <string>
#include <unordered_map>

namespace Orvex {
namespace SQLEngine {

namespace {

constexpr const char* SOURCE_PATH = "AEBuilder/AETableSymbols";

Support::orvex_wstring RelationName(AENamedRelationalExpr* relation)
{
    Support::orvex_wstring name;
    relation->GetTableName(name);
    return name;
}

// The names of a relation's columns, each refused when empty.
std::vector<Support::orvex_wstring> ColumnNames(AENamedRelationalExpr* relation, const Support::orvex_wstring& relationName)
{
    const std::uint16_t count = relation->GetColumnCount();
    std::vector<Support::orvex_wstring> names(count);
    for (std::uint16_t i = 0; i < count; ++i)
    {
        relation->GetColumn(i)->GetName(names[i]);
        if (names[i].IsEmpty())
        {
            throw SESqlErrorException(SESqlError(NoColumnNameSpecified),
                {Support::orvex_wstring(std::to_string(i + 1)), relationName});
        }
    }
    return names;
}

// Wide relations make a pairwise check quadratic: names are grouped by their compared form in
// one pass, and the error names the pair a pairwise walk (i < j, i first) meets first, that is
// the repeated name whose first occurrence comes earliest.
void CheckDuplicateColumns(
    const std::vector<Support::orvex_wstring>& names, const Support::orvex_wstring& relationName, bool isCaseSensitive)
{
    struct Group
    {
        std::size_t m_first;
        bool m_isRepeated;
    };
    std::unordered_map<std::string, Group> groups;
    groups.reserve(names.size());
    std::size_t firstRepeated = names.size();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        Support::orvex_wstring key(names[i]);
        if (!isCaseSensitive)
        {
            key.ToUpper();
        }
        auto inserted = groups.emplace(key.GetAsUTF8(), Group{i, false});
        if (!inserted.second && (inserted.first->second.m_first < firstRepeated))
        {
            firstRepeated = inserted.first->second.m_first;
        }
    }
    if (firstRepeated < names.size())
    {
        throw SESqlErrorException(SESqlError(DuplicatedColumnName), {names[firstRepeated], relationName});
    }
}

} // namespace

AETableSymbols::AETableSymbols(bool isCaseSensitive) : m_isCaseSensitive(isCaseSensitive)
{
}

bool AETableSymbols::NamesEqual(const Support::orvex_wstring& left, const Support::orvex_wstring& right) const
{
    return left.IsEqual(right, m_isCaseSensitive);
}

void AETableSymbols::AddTable(AENamedRelationalExpr* relation)
{
    if (nullptr == relation)
    {
        SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
    const Support::orvex_wstring name = RelationName(relation);
    if (HasSymbol(name))
    {
        throw SESqlErrorException(SESqlError(TableOrCorNameNotUnique), {name});
    }
    CheckDuplicateColumns(ColumnNames(relation, name), name, m_isCaseSensitive);
    m_tables.push_back(relation);
}

bool AETableSymbols::HasSymbol(const Support::orvex_wstring& name) const
{
    for (AENamedRelationalExpr* table : m_tables)
    {
        if (NamesEqual(RelationName(table), name))
        {
            return true;
        }
    }
    return false;
}

std::vector<AENamedRelationalExpr*>::const_iterator AETableSymbols::FindTable(
    const AEQTableName& name, std::size_t& count) const
{
    count = 0;
    auto found = m_tables.end();
    for (auto it = m_tables.begin(); it != m_tables.end(); ++it)
    {
        if ((*it)->MatchName(name, m_isCaseSensitive))
        {
            if (0 == count)
            {
                found = it;
            }
            ++count;
        }
    }
    return found;
}

bool AETableSymbols::FindUniqueColumn(const AEQColumnName& name, AEColumnInfo& info) const
{
    const bool qualified = !name.m_tableName.IsEmpty();
    if (!qualified && (!name.m_catalogName.IsEmpty() || !name.m_schemaName.IsEmpty()))
    {
        throw SESqlErrorException(SESqlError(MultiPartColNameNotBound), {AEUtils::GetQColString(name)});
    }
    unsigned hits = 0;
    for (AENamedRelationalExpr* table : m_tables)
    {
        if (qualified && !table->MatchName(name, m_isCaseSensitive))
        {
            continue;
        }
        std::uint16_t column = AEColumnInfo::NO_COLUMN;
        if (table->FindColumn(name.m_columnName, column, m_isCaseSensitive))
        {
            ++hits;
            info.m_relation = table;
            info.m_columnNum = column;
        }
        else if (qualified)
        {
            throw SESqlErrorException(SESqlError(MultiPartColNameNotBound), {AEUtils::GetQColString(name)});
        }
    }
    if (hits > 1)
    {
        throw SESqlErrorException(SESqlError(NonUniqueColRef), {AEUtils::GetQColString(name)});
    }
    return 1 == hits;
}

} // namespace SQLEngine
} // namespace Orvex
