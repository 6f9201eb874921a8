#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class AEQueryScope;
class AERelationalExpr;

// Stands for a value an aggregation computes below it: answers through the relation's output column at
// its number, or through the proxied expression while no relation is set.
class AEProxyColumn : public AETerminalExprT<AEValueExpr>
{
public:
    // The scope is valid only while the build that made the proxy runs; the relation is not owned.
    AEProxyColumn(Support::SharedPtr<AEValueExpr> expression, AEQueryScope* scope, AERelationalExpr* relation,
        std::uint16_t columnNumber);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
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

    AEProxyColumn* GetAsProxyColumn() override { return this; }
    const AEProxyColumn* GetAsProxyColumn() const override { return this; }

    // The proxied expression; a copy shares it, so that a copy made before the relation is set still answers.
    virtual AEValueExpr* GetRefVal() { return m_expression.Get(); }

    DSI::IColumn* GetColumn() const;

    AEQueryScope* m_queryScope;
    AERelationalExpr* m_relation;
    std::uint16_t m_columnNumber;

private:
    // The scope is not copied: it is freed when the build ends, and clones outlive it.
    AEProxyColumn(const AEProxyColumn& other);

    Support::SharedPtr<AEValueExpr> m_expression;
};

} // namespace SQLEngine
} // namespace Orvex
