#pragma once

#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"

#include <cstdint>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEAggrFunction;
class AEBinaryValueExpr;
class AEColumn;
class AECountStarAggrFunction;
class AEDefault;
class AEIntervalLiteral;
class AELiteral;
class AEParameter;
class AEProxyColumn;
class AEScalarFn;
class AESearchedCase;
class AESearchedWhenClause;
class AESimpleCase;
class AESimpleWhenClause;
class AEUnaryValueExpr;
struct AEQColumnName;
class DSIExtDataEngineContext;
class ETValueExpr;

// A value of the tree, which is also a result column: a select-list expression describes itself to
// the ODBC layer. Held through SharedPtr by every parent, with a plain count inside the node.
class AEValueExpr : public AENode, public DSI::IColumn
{
public:
    ~AEValueExpr() override;

    bool IsValueExpr() const override { return true; }
    AEValueExpr* GetAsValueExpr() override { return this; }
    const AEValueExpr* GetAsValueExpr() const override { return this; }

    virtual bool IsBinaryValueExpr() const { return false; }
    virtual AEBinaryValueExpr* GetAsBinaryValueExpr();
    virtual const AEBinaryValueExpr* GetAsBinaryValueExpr() const;
    virtual bool IsUnaryValueExpr() const { return false; }
    virtual AEUnaryValueExpr* GetAsUnaryValueExpr();
    virtual const AEUnaryValueExpr* GetAsUnaryValueExpr() const;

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
    void LogColumn(Support::ILogger* log) override;
    // Still owned by the node (or, for a column reference, by what it refers to).
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    // Recomputes the type from the children; true when it changed. The base keeps its type.
    virtual bool UpdateMetadata(DSIExtDataEngineContext* context);

#define AE_DECLARE_VALUE_CAST(Name)                                                                    \
    virtual AE##Name* GetAs##Name();                                                                   \
    virtual const AE##Name* GetAs##Name() const;
    AE_DECLARE_VALUE_CAST(AggrFunction)
    AE_DECLARE_VALUE_CAST(Column)
    AE_DECLARE_VALUE_CAST(CountStarAggrFunction)
    AE_DECLARE_VALUE_CAST(Default)
    AE_DECLARE_VALUE_CAST(Literal)
    AE_DECLARE_VALUE_CAST(IntervalLiteral)
    AE_DECLARE_VALUE_CAST(Parameter)
    AE_DECLARE_VALUE_CAST(ProxyColumn)
    AE_DECLARE_VALUE_CAST(SearchedCase)
    AE_DECLARE_VALUE_CAST(SearchedWhenClause)
    AE_DECLARE_VALUE_CAST(SimpleCase)
    AE_DECLARE_VALUE_CAST(SimpleWhenClause)
    AE_DECLARE_VALUE_CAST(ScalarFn)
#undef AE_DECLARE_VALUE_CAST

    // The column name and the label become name; the column is named from then on.
    void SetName(const Support::orvex_wstring& name);
    // Sets the flag here and on every child, down the whole subtree.
    void SetDynamicParameterExpr(bool isDynamicParameterExpr);
    bool IsDynamicParameterExpr() const { return m_isDynamicParameterExpr; }
    virtual void GetQColName(AEQColumnName& out);
    // Whether a (partly) qualified column name names this value.
    bool MatchName(const AEQColumnName& name, bool caseSensitive);

    // The execution node made from this one; not owned.
    void SetMaterializedExpr(ETValueExpr* expr) { m_materializedExpr = expr; }
    ETValueExpr* GetMaterializedExpr() const { return m_materializedExpr; }

    // The intrusive count SharedPtr keeps; the release that drops it from 1 deletes the node.
    void Retain() const { ++m_refCount; }
    void Release() const;
    std::int32_t GetRefCount() const { return m_refCount; }

protected:
    AEValueExpr();
    // Deep copies of both descriptions and the flag; a new count, no parent, not materialized.
    AEValueExpr(const AEValueExpr& other);

    // Takes ownership, freeing the type held before.
    void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> metadata);
    bool HasMetadata() const { return !m_metadata.IsNull(); }
    // This node's flag only; the operands keep theirs.
    void SetOwnDynamicParameterFlag(bool isDynamicParameterExpr) { m_isDynamicParameterExpr = isDynamicParameterExpr; }

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    Support::AutoPtr<DSI::DSIColumnMetadata> m_columnMetadata;
    bool m_isDynamicParameterExpr = false;
    mutable std::int32_t m_refCount = 0;
    ETValueExpr* m_materializedExpr = nullptr;
};

} // namespace SQLEngine
} // namespace Orvex
