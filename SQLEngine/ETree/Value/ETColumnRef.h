#pragma once

#include "SQLEngine/ETree/ETValueExpr.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

class ETRelationalExpr;

// A column of the current row of a relational node of the same tree; moving that node is the
// relational operators' business.
class ETColumnRef : public ETValueExpr
{
public:
    // The relational node is not owned; "InvalidArgument" for null. `isOuterRef` marks a column
    // of an enclosing query.
    ETColumnRef(ETRelationalExpr* relation, std::uint16_t column, bool isOuterRef);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_COLUMN_REF; }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation": the relational node is not a child.
    ETNode* GetChild(unsigned int index) override;
    // "ETColumnRef: " and the column's qualified name, or for an unnamed column the relational
    // node's line and its number.
    Support::orvex_wstring GetLogString() const override;
    void Close() override {}
    bool IsOpen() override { return true; }
    void Open() override {}
    bool RetrieveData(ETDataRequest& request) override;
    ETColumnRef* GetAsColumnRef() override { return this; }
    const ETColumnRef* GetAsColumnRef() const override { return this; }

    ETRelationalExpr* GetRelation() const { return m_relation; }
    std::uint16_t GetColumnNumber() const { return m_column; }
    bool IsOuterRef() const { return m_isOuterRef; }

private:
    ETRelationalExpr* m_relation;
    std::uint16_t m_column;
    bool m_isOuterRef;
};

} // namespace SQLEngine
} // namespace Orvex
