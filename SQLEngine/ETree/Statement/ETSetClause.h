#pragma once

#include "SQLEngine/ETree/Value/ETUnaryValueExpr.h"
#include "Support/SharedPtr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// One assignment of an UPDATE: the value for a column of the target table, read through the
// clause.
class ETSetClause : public ETUnaryValueExpr
{
public:
    // "InvalidArgument" for a null value.
    ETSetClause(std::uint16_t column, Support::SharedPtr<ETValueExpr> value);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_SET_CLAUSE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETSetClause"); }
    // The value's own answer.
    bool RetrieveData(ETDataRequest& request) override;

    // The target column's number in the table.
    std::uint16_t GetColumnIndex() const { return m_column; }

private:
    std::uint16_t m_column;
};

} // namespace SQLEngine
} // namespace Orvex
