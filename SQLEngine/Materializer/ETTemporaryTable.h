#pragma once

#include "DSI/TemporaryTable/TemporaryTable.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {
namespace SQLEngine {

class ETRelationalExpr;

// An engine temporary table. Its rows may come from a source relation, to which its columns
// map: a long value beyond what a row keeps is then copied whole into the layout's long-data
// cache while the source stands on the row, or read again from the source through the row's
// stored bookmark. A table without a source keeps what its rows hold.
class ETTemporaryTable : public DSI::TemporaryTable
{
public:
    // Takes the info and the assistant. The source is not owned, may be null and must outlive
    // the table.
    ETTemporaryTable(
        Support::AutoPtr<DSI::TemporaryTableInfo> info,
        ETRelationalExpr* source,
        unsigned char charWidth,
        unsigned int blockSize,
        unsigned long long minimumBlocks,
        DSI::ISwapAssistant* assistant);

    // The source column that feeds a table column; a second mapping of a column is ignored.
    void SetMappedIndex(std::uint16_t column, std::uint16_t sourceColumn);

    // The mapped source column of a table column, else the column itself.
    std::uint16_t GetSourceColumn(std::uint16_t column) const;

    // Forgets the last re-read row: filling or emptying the table moves the source.
    void CloseCursor() override;
    void AppendRow(bool makeCurrent) override;
    bool WriteData(unsigned short column, Support::SqlData* value, unsigned int offset) override;

    // Positions the source on the row's stored bookmark (opening it first when it was closed
    // and may be reopened) and reads the mapped source column there. A piece of another row or
    // column than the last re-read one is preceded by an empty read at offset 0, so that a node
    // serving later pieces from its first one (a conversion) reads the new row.
    bool RetrieveDataFromSource(unsigned short column, Support::SqlData* out, int offset, int maxLength) override;

    // With a long-data cache, the first piece of a value has the cache copy the whole value from
    // the source; then the row's bookmark (the cache's row, else the source's) is stored once.
    void WriteDataToCacheFromSource(
        unsigned short column, unsigned short sourceColumn, Support::SqlData* value, unsigned int offset) override;

private:
    ETRelationalExpr* m_source;
    std::map<std::uint16_t, std::uint16_t> m_mappedIndexes;
    // The bookmark and source column of the last re-read value; empty when none holds.
    std::vector<unsigned char> m_lastReadBookmark;
    std::uint16_t m_lastReadColumn;
};

} // namespace SQLEngine
} // namespace Orvex
