#pragma once

#include "SQLEngine/AETree/AETerminalExprT.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/DSIExt/DSIExtIndexMetadataList.h"

namespace Orvex {
namespace SQLEngine {

// The relation of a query block without FROM: no name, no columns, no indexes.
class AEDummyTable : public AETerminalExprT<AENamedRelationalExpr>
{
public:
    AEDummyTable();

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // Any other dummy table, and nothing else.
    bool IsEqual(const AENode* other) const override;

    std::uint16_t GetColumnCount() override { return 0; }
    const IIndexMetadataList& GetIndexes() const override { return m_indexes; }
    void GetCatalogName(Support::orvex_wstring& out) override { out.Clear(); }
    void GetSchemaName(Support::orvex_wstring& out) override { out.Clear(); }
    void GetTableName(Support::orvex_wstring& out) override { out.Clear(); }
    DSI::IColumn* GetBaseColumn(std::uint16_t) override { return nullptr; }
    // There is no column to produce.
    void SetDataNeeded(std::uint16_t, bool) override {}

    AEDummyTable* GetAsDummyTable() override { return this; }
    const AEDummyTable* GetAsDummyTable() const override { return this; }

private:
    // The copy gets an empty index list of its own.
    AEDummyTable(const AEDummyTable& other);

    DSIExtIndexMetadataList m_indexes;
};

} // namespace SQLEngine
} // namespace Orvex
