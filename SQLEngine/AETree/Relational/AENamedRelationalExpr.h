#pragma once

#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoVector.h"

#include <vector>

namespace Orvex {
namespace SQLEngine {

class AERenamedColumn;
struct AEQTableName;

// Fails with "CorrelationSpecNonUniqueColumns" (relationName, the repeated name) at the first name
// already seen; CaseSensitive chooses exact or case-folded comparison.
template <bool CaseSensitive>
void CheckNameUniqueness(const std::vector<Support::orvex_wstring>& names, const Support::orvex_wstring& relationName);

// A relation SQL text can name: a table, a derived table, the dummy table. It carries the
// FROM-clause correlation name and, after a FROM-clause column list, the columns under new names.
class AENamedRelationalExpr : public AERelationalExpr
{
public:
    ~AENamedRelationalExpr() override;

    // The renamed column when a rename was applied, else the base column.
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    bool IsNamed() const override { return true; }
    AENamedRelationalExpr* GetAsNamedRelationalExpr() override { return this; }
    const AENamedRelationalExpr* GetAsNamedRelationalExpr() const override { return this; }
    // False for a reference meant for another relation or an unqualified name not found here.
    bool FindQColumn(const AEQColumnName& name, bool caseSensitive, AEColumnInfo& info) override;

    virtual void GetCatalogName(Support::orvex_wstring& out) = 0;
    virtual void GetSchemaName(Support::orvex_wstring& out) = 0;
    virtual void GetTableName(Support::orvex_wstring& out) = 0;
    // Column i as the relation itself defines it, before any rename.
    virtual DSI::IColumn* GetBaseColumn(std::uint16_t column) = 0;

    void SetCorName(const Support::orvex_wstring& name) { m_corName = name; }
    const Support::orvex_wstring& GetCorName() const { return m_corName; }
    void GetQTableName(AEQTableName& out);
    // Whether a table qualifier names this relation; parts the qualifier leaves out match anything.
    bool MatchName(const AEQTableName& name, bool caseSensitive);
    // Renames the output columns; nothing changes when the names are refused.
    void OverrideColumnNames(const std::vector<Support::orvex_wstring>& names, bool caseSensitive);

protected:
    AENamedRelationalExpr();
    // Keeps the correlation name and the rename: the copy renames its own base columns.
    AENamedRelationalExpr(const AENamedRelationalExpr& other);

private:
    // Builds the renamed columns over the current base columns when a rename is pending.
    void ApplyRename();
    Support::AutoVector<AERenamedColumn> BuildRenamedColumns(const std::vector<Support::orvex_wstring>& names);

    Support::orvex_wstring m_corName;
    Support::AutoVector<AERenamedColumn> m_renamedColumns;
    std::vector<Support::orvex_wstring> m_newNames;
};

} // namespace SQLEngine
} // namespace Orvex
