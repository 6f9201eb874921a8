#pragma once

#include "SQLEngine/ETree/ETRelationalExpr.h"
#include "SQLEngine/ETree/ETUnaryExprT.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

// The one row of a VALUES constructor: column i is the i-th value of the list.
class ETTableConstructor : public ETUnaryExprT<ETRelationalExpr, ETValueList, Support::AutoPtr<ETValueList>>
{
public:
    // A null list is "InvalidArgument".
    explicit ETTableConstructor(Support::AutoPtr<ETValueList> values);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_TABLE_CONSTRUCTOR; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETTableConstructor"); }

    // Opens every value; the one row needs no cursor.
    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    // Every value is open (so an empty list is).
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    std::size_t GetRowCount() override { return 1; }
    bool GetDataNeeded(std::uint16_t) override { return true; }
    bool IsOffsetSupported() override { return false; }

    unsigned short GetBookmarkSize() override { return 0; }
    // The single row has no bookmark: both are "InvalidOperation".
    void GetBookmark(unsigned char* out) override;
    bool GotoBookmark(const unsigned char* bookmark) override;

protected:
    // The first move since construction, Close or Reset finds the row, whatever its direction.
    bool DoMove(const ETMoveRequest& request) override;

private:
    bool m_delivered = false;
};

} // namespace SQLEngine
} // namespace Orvex
