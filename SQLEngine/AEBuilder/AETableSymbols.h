#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

struct AEColumnInfo;
class AENamedRelationalExpr;
struct AEQColumnName;
struct AEQTableName;

// The relations a FROM clause made visible in one scope, in the order they were added, and the
// search of a column among them. The relations belong to the tree.
class AETableSymbols
{
public:
    explicit AETableSymbols(bool isCaseSensitive);

    // Refuses a second relation of the same name ("TableOrCorNameNotUnique"), a column without
    // a name ("NoColumnNameSpecified") and two columns of one name ("DuplicatedColumnName");
    // a refused relation is not added.
    void AddTable(AENamedRelationalExpr* relation);

    // Whether a relation answers to the name (its correlation name, else its table name).
    bool HasSymbol(const Support::orvex_wstring& name) const;

    // True with the info filled for exactly one hit, false for none; "NonUniqueColRef" for more
    // than one, "MultiPartColNameNotBound" for a table that answers but lacks the column or for
    // a catalog or schema without a table.
    bool FindUniqueColumn(const AEQColumnName& name, AEColumnInfo& info) const;

    // The relations answering to the qualifier, by the scope's case rule.
    std::vector<AENamedRelationalExpr*>::const_iterator FindTable(const AEQTableName& name, std::size_t& count) const;

    const std::vector<AENamedRelationalExpr*>& GetTables() const { return m_tables; }
    std::size_t GetCount() const { return m_tables.size(); }
    bool IsCaseSensitive() const { return m_isCaseSensitive; }

private:
    // A relation's column numbers by compared name form; its names are fixed once it is added.
    using ColumnIndex = std::unordered_map<std::string, std::uint16_t>;

    bool NamesEqual(const Support::orvex_wstring& left, const Support::orvex_wstring& right) const;
    std::string Key(const Support::orvex_wstring& name) const;
    ColumnIndex IndexColumns(
        const std::vector<Support::orvex_wstring>& names, const Support::orvex_wstring& relationName) const;
    bool FindColumnIn(std::size_t table, const Support::orvex_wstring& name, std::uint16_t& column) const;

    std::vector<AENamedRelationalExpr*> m_tables;
    std::vector<ColumnIndex> m_columnIndexes;
    bool m_isCaseSensitive;
};

} // namespace SQLEngine
} // namespace Orvex
