/*
 * Keeps the relations of one scope in a vector and, at the same positions of a second vector, a
 * hash index from each relation's column names to column numbers. AddTable checks the relation's
 * name and columns first and grows both vectors only when nothing was refused. FindUniqueColumn
 * walks the relations, filters them by qualifier and asks FindColumnIn, which tries the index
 * before the relation's own search. The index is built and searched through Key, so both sides
 * follow the scope's case rule.
 */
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
            // The position is reported counting from 1, so an unnamed first column (i = 0) is
            // shown as column 1.
            throw SESqlErrorException(SESqlError(NoColumnNameSpecified),
                {Support::orvex_wstring(std::to_string(i + 1)), relationName});
        }
    }
    return names;
}

bool IsAscii(const std::string& text)
{
    // In UTF-8 every byte of a non-ASCII character is 0x80 or above. The bytes are read as
    // unsigned because a signed char would make them negative and the test would never hold.
    for (unsigned char c : text)
    {
        if (c >= 0x80)
        {
            return false;
        }
    }
    return true;
}

} // namespace

// IndexColumns and FindColumnIn must both use this form: without case, Id and ID both become ID
// and meet in one entry.
std::string AETableSymbols::Key(const Support::orvex_wstring& name) const
{
    if (m_isCaseSensitive)
    {
        return name.GetAsUTF8();
    }
    Support::orvex_wstring folded(name);
    folded.ToUpper();
    return folded.GetAsUTF8();
}

// Wide relations make pairwise name checks quadratic: the names are indexed by their compared
// form in one pass, and the duplicate reported is the pair a pairwise walk (i < j, i first)
// meets first, that is the repeated name whose first occurrence comes earliest.
AETableSymbols::ColumnIndex AETableSymbols::IndexColumns(
    const std::vector<Support::orvex_wstring>& names, const Support::orvex_wstring& relationName) const
{
    ColumnIndex index;
    index.reserve(names.size());
    std::size_t firstRepeated = names.size();
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        // emplace leaves an existing entry alone, so the index keeps the first position of a name.
        // For a, b, B, A without case, B sets firstRepeated to 1 and A lowers it to 0, so a is the
        // name reported.
        auto inserted = index.emplace(Key(names[i]), static_cast<std::uint16_t>(i));
        if (!inserted.second && (inserted.first->second < firstRepeated))
        {
            firstRepeated = inserted.first->second;
        }
    }
    if (firstRepeated < names.size())
    {
        throw SESqlErrorException(SESqlError(DuplicatedColumnName), {names[firstRepeated], relationName});
    }
    return index;
}

bool AETableSymbols::FindColumnIn(std::size_t table, const Support::orvex_wstring& name, std::uint16_t& column) const
{
    const ColumnIndex& index = m_columnIndexes[table];
    const auto found = index.find(Key(name));
    if (index.end() != found)
    {
        // An equal key is only a candidate; the column's real name must also pass the scope's own
        // comparison before its number is handed out.
        Support::orvex_wstring columnName;
        m_tables[table]->GetColumn(found->second)->GetName(columnName);
        if (columnName.IsEqual(name, m_isCaseSensitive))
        {
            column = found->second;
            return true;
        }
    }
    // Folding by upper case and comparing without case agree on ASCII; beyond it, ask the
    // relation itself.
    if (m_isCaseSensitive || IsAscii(name.GetAsUTF8()))
    {
        return false;
    }
    return m_tables[table]->FindColumn(name, column, m_isCaseSensitive);
}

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
    ColumnIndex index = IndexColumns(ColumnNames(relation, name), name);
    // Reserving before either push_back keeps the vectors the same length: if memory runs out here
    // or in the first push_back, neither has gained an element, and the second needs no
    // reallocation.
    m_columnIndexes.reserve(m_tables.size() + 1);
    m_tables.push_back(relation);
    m_columnIndexes.push_back(std::move(index));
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

// Hands back the first match but counts them all, so the caller can tell none (end and 0) from
// ambiguous (count above 1). Adding a table later may invalidate the iterator.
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
    for (std::size_t i = 0; i < m_tables.size(); ++i)
    {
        AENamedRelationalExpr* table = m_tables[i];
        if (qualified && !table->MatchName(name, m_isCaseSensitive))
        {
            continue;
        }
        std::uint16_t column = AEColumnInfo::NO_COLUMN;
        if (FindColumnIn(i, name.m_columnName, column))
        {
            // The walk goes on after a hit to detect ambiguity: an unqualified ID found in two
            // relations ends with hits = 2 and raises the error below. Without a hit, info stays
            // untouched.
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
