#pragma once

#include "DSI/TemporaryTable/ColumnProperties.h"

#include <cstdint>
#include <vector>

namespace Orvex::DSI {

class IColumn;
class IColumns;

// The record layout of the rows of a row store and the geometry of its blocks.
class RowBlockProperties
{
public:
    // Header bytes in front of a fixed-size value and a variable-length value.
    static constexpr std::uint32_t FIXED_HEADER_SIZE = 4;
    static constexpr std::uint32_t VARIABLE_HEADER_SIZE = 8;

    // Bytes of one entry of a block's row-offset table.
    static constexpr std::uint64_t ROW_OFFSET_ENTRY_SIZE = 8;

    // extraColumn, when not null, becomes the last slot. charWidth does not change the layout.
    RowBlockProperties(
        IColumns* columns,
        IColumn* extraColumn,
        unsigned int longDataSize,
        unsigned char charWidth,
        unsigned long long requestedBlockSize);

    // Value capacity of a column's slot in bytes, and whether the slot is variable-length.
    static std::uint32_t GetCapacity(IColumn* column, unsigned int longDataSize, bool& isVariable);

    // Rows per block for a row size and a requested block size: at least one.
    static std::uint64_t ComputeRowsPerBlock(std::uint64_t rowSize, std::uint64_t requestedBlockSize);

    std::uint64_t m_blockSize;
    std::uint64_t m_rowSize;
    std::uint64_t m_rowsPerBlock;
    std::uint64_t m_rowOffsetTableSize;
    std::vector<ColumnProperties> m_columns;

private:
    void AddSlot(IColumn* column, unsigned int longDataSize);
};

} // namespace Orvex::DSI
