#pragma once

#include "SQLEngine/AETree/AENode.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace DSI {
class DSIResultSetColumns;
class IColumn;
class IColumns;
} // namespace DSI
namespace SQLEngine {

class AESort;
class AETopNSort;

// A node that produces rows with numbered output columns.
class AEQueryOperation : public AENode
{
public:
    bool IsQueryOperation() const override { return true; }
    AEQueryOperation* GetAsQueryOperation() override { return this; }
    const AEQueryOperation* GetAsQueryOperation() const override { return this; }

    virtual std::uint16_t GetColumnCount() = 0;
    // Column i as this operation produces it; the operation keeps ownership.
    virtual DSI::IColumn* GetColumn(std::uint16_t column) = 0;
    virtual AESort* GetAsSort();
    virtual const AESort* GetAsSort() const;
    virtual AETopNSort* GetAsTopNSort();
    virtual const AETopNSort* GetAsTopNSort() const;

    // One holder per output column, in column order; owned by the caller.
    DSI::DSIResultSetColumns* CreateResultSetColumns();
    // One holder per listed column number, in list order; owned by the caller.
    DSI::DSIResultSetColumns* CreateResultSetColumns(const std::vector<std::uint16_t>& columns);
    // Re-points holder i of a list made by CreateResultSetColumns() at this operation's column i,
    // so a description handed out earlier follows the current columns.
    void UpdateResultSetColumns(DSI::IColumns* columns);
    // The first output column named name; index is left alone when there is none.
    bool FindColumn(const Support::orvex_wstring& name, std::uint16_t& index, bool caseSensitive);

protected:
    AEQueryOperation() = default;
    AEQueryOperation(const AEQueryOperation&) = default;
};

} // namespace SQLEngine
} // namespace Orvex
