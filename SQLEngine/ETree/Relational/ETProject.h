#pragma once

#include "SQLEngine/ETree/ETBinaryLeftRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex {
namespace SQLEngine {

class AEValueList;

// The select list of a query block: output column i is the i-th value of the project list,
// evaluated over the input's current row.
class ETProject : public ETBinaryLeftRelationalExpr<ETValueList>
{
public:
    // The select list describes the output columns and stays the algebraic tree's; a null input,
    // list or select list is "InvalidArgument".
    ETProject(Support::AutoPtr<ETRelationalExpr> input, Support::AutoPtr<ETValueList> list, AEValueList* selectList);

    void AcceptVisitor(ETNodeVisitor* visitor) override;
    ETNodeType GetNodeType() const override { return ET_NT_PROJECT; }
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETProject"); }

    // The list first, then the input.
    void Open(DSI::DSICursorType cursorType) override;
    void Close() override;
    void Reset() override;
    bool IsOpen() override;

    bool RetrieveData(std::uint16_t column, ETDataRequest& request) override;
    std::uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(std::uint16_t column) override;
    // Every output column is computed here, whatever the input needs.
    bool GetDataNeeded(std::uint16_t) override { return true; }
    std::size_t GetRowCount() override;
    bool IsOffsetSupported() override;

    ETValueList* GetProjectList() const { return GetRight(); }

protected:
    bool DoMove(const ETMoveRequest& request) override;

private:
    AEValueList* m_selectList;
};

} // namespace SQLEngine
} // namespace Orvex
