#pragma once

#include "DSI/TemporaryTable/TemporaryTable.h"

#include <cstdint>
#include <map>

namespace Orvex {
namespace SQLEngine {

class ETRelationalExpr;

// An engine temporary table. Its rows may come from a source relation, to which its
// columns map; a table without a source keeps what its rows hold.
class ETTemporaryTable : public DSI::TemporaryTable
{
public:
    // Takes the info and the assistant. The source is not owned and may be null; reading
    // long data back from one needs the execution tree and throws "InvalidOperation".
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

    bool RetrieveDataFromSource(unsigned short column, Support::SqlData* out, int offset, int maxLength) override;

    void WriteDataToCacheFromSource(
        unsigned short column, unsigned short sourceColumn, Support::SqlData* value, unsigned int offset) override;

private:
    ETRelationalExpr* m_source;
    std::map<std::uint16_t, std::uint16_t> m_mappedIndexes;
};

} // namespace SQLEngine
} // namespace Orvex
