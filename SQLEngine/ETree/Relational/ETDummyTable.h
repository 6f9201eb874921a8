#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"

namespace Orvex {
namespace SQLEngine {

// The relation of one row and no columns, for a query block without a FROM clause.
class ETDummyTable : public ETRelationalExpr
{
public:
    ETDummyTable() = default;

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_DUMMY_TABLE; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETDummyTable"); }
    unsigned int GetChildCount() const override { return 0; }
    // "InvalidOperation": there are no children.
    ETNode* GetChild(unsigned int index) override;

    void Open(DSI::DSICursorType) override {}
    void Close() override { m_delivered = false; }
    bool IsOpen() override { return true; }
    void Reset() override { m_delivered = false; }

    // NULL for any column number.
    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    DSI::IColumn* GetColumn(std::uint16_t) override { return nullptr; }
    DSI::IColumns* GetColumns() override { return nullptr; }
    std::uint16_t GetColumnCount() override { return 0; }
    bool GetDataNeeded(std::uint16_t) override { return false; }
    std::size_t GetRowCount() override { return 1; }
    bool IsOffsetSupported() override { return false; }

    virtual ETDummyTable* GetAsDummyTable() { return this; }

    unsigned short GetBookmarkSize() override { return 0; }
    // The row has no bookmark: both are "InvalidOperation".
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

protected:
    // True once between resets, whatever the direction.
    bool DoMove(const ETMoveRequest& request) override;

private:
    bool m_delivered = false;
};

} // namespace SQLEngine
} // namespace Orvex
