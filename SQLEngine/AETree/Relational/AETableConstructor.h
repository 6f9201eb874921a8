#pragma once

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// One row of a VALUES list: its values are its columns. Several rows are a union of these.
class AETableConstructor : public AEUnaryExprT<AERelationalExpr, AEValueList, Support::AutoPtr<AEValueList>>
{
public:
    // A null row is refused.
    explicit AETableConstructor(Support::AutoPtr<AEValueList> row);

    void AcceptVisitor(AENodeVisitor& visitor) override;
    AENode* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;

    std::uint16_t GetColumnCount() override;
    // "InvalidArgument" past the last value.
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    // The values are computed, not read from a table.
    void SetDataNeeded(std::uint16_t, bool) override {}

    AETableConstructor* GetAsTableConstructor() override { return this; }
    const AETableConstructor* GetAsTableConstructor() const override { return this; }

private:
    AETableConstructor(const AETableConstructor&) = default;

    AEValueList* RequireRow(int line) const;
};

} // namespace SQLEngine
} // namespace Orvex
