#pragma once

#include "SQLEngine/AETree/AEColumnInfo.h"
#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class AENamedRelationalExpr;

// A reference to column n of a named relation. It has no description of its own: every column
// answer is the designated column's. It registers with its relation, which keeps it alive.
class AEColumn : public AETerminalExprT<AEValueExpr>
{
public:
    // Needs a scope, a named relation and a column number; registers with the relation.
    explicit AEColumn(const AEColumnInfo& info);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    // Registered with the same relation, and not materialized.
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Same column of the same relation read through the same execution relation; the scope and the
    // outer-reference flag do not count.
    bool IsEqual(const AENode* other) const override;

    void GetLabel(Support::orvex_wstring& out) override;
    void GetName(Support::orvex_wstring& out) override;
    void GetTableName(Support::orvex_wstring& out) override;
    void GetCatalogName(Support::orvex_wstring& out) override;
    void GetSchemaName(Support::orvex_wstring& out) override;
    std::int32_t GetUpdatable() override;
    std::int32_t GetSearchable() override;
    std::uintptr_t GetColumnSize() override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    DSI::DSINullable IsNullable() override;
    bool IsUnnamed() override;
    bool IsSortable() override;
    std::int32_t GetCollatingCoercibility() override;
    DSI::DSICollatingSequence& GetCollatingSequence() override;
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;

    AEColumn* GetAsColumn() override { return this; }
    const AEColumn* GetAsColumn() const override { return this; }

    // The designated column: an outer join's or indexed result's execution column once
    // materialized as one (so nullability follows the join), else the relation's column.
    DSI::IColumn* GetColumn() const;
    std::uint16_t GetColumnNum() const { return m_columnNum; }
    void SetColumnNum(std::uint16_t columnNum) { m_columnNum = columnNum; }
    AENamedRelationalExpr* GetNamedRelationalExpr() const { return m_namedRelation; }
    // Moves the reference to relation (not null); it stays alive during the move.
    void SetNamedRelationalExpr(AENamedRelationalExpr* relation);
    // The first half of that move: registers with relation (not null) and points at it, and
    // returns the old relation, which still lists the column until the caller withdraws it
    // (several columns at once, for one pass over that relation's list).
    AENamedRelationalExpr* RegisterWithNamedRelationalExpr(AENamedRelationalExpr* relation);
    // Only valid while the build that resolved the name runs.
    AEQueryScope* GetQueryScopeResolved() const { return m_queryScope; }
    bool IsOuterRef() const { return m_isOuterRef; }
    void SetMaterializedRelationalExpr(ETRelationalExpr* relation) { m_materializedRelation = relation; }
    ETRelationalExpr* GetMaterializedRelationalExpr() const { return m_materializedRelation; }

    static constexpr const char* s_separator = ".";

private:
    AEColumn(const AEColumn& other);

    AEQueryScope* m_queryScope;
    AENamedRelationalExpr* m_namedRelation;
    ETRelationalExpr* m_materializedRelation;
    std::uint16_t m_columnNum;
    bool m_isOuterRef;
};

} // namespace SQLEngine
} // namespace Orvex
