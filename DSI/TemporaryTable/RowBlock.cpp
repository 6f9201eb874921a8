/*
 * Stores a run of consecutive, equally sized rows in one buffer: a table of row offsets first,
 * then the rows, each made of column slots. AppendRow or MoveToRow selects the current row, and
 * WriteData and RetrieveData then work on its cells. The buffer can be written to disk as it is,
 * since the table holds offsets rather than addresses; Update rebuilds the counters after such an
 * image has been read back. The layout is borrowed and must outlive the block.
 */
#include "DSI/TemporaryTable/RowBlock.h"

#include "DSI/TemporaryTable/RowBlockProperties.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>

namespace Orvex::DSI {

namespace {

// NULL has to be zero: AppendRow clears a new row with zero bytes and relies on that to make its
// cells NULL.
const unsigned char CELL_NULL = 0;
const unsigned char CELL_VALUE = 1;

// Byte 0 of a slot is its NULL mark; a variable slot keeps its stored length at bytes 4-7.
const std::size_t STORED_LENGTH_POSITION = 4;

std::uint32_t GetStoredLength(const unsigned char* slot)
{
    std::uint32_t length = 0;
    // Copied bytewise so that the slot needs no particular alignment.
    std::memcpy(&length, slot + STORED_LENGTH_POSITION, sizeof(length));
    return length;
}

void SetStoredLength(unsigned char* slot, std::uint32_t length)
{
    std::memcpy(slot + STORED_LENGTH_POSITION, &length, sizeof(length));
}

} // namespace

// The buffer starts uninitialised. A row must be appended, or an image read in and accepted by
// Update, before cells are used.
RowBlock::RowBlock(unsigned long long blockNumber, const RowBlockProperties& layout) :
    m_blockNumber(blockNumber),
    m_currentRow(0),
    m_rowCount(0),
    m_firstRow(0),
    m_buffer(new unsigned char[layout.m_blockSize]),
    m_layout(&layout)
{
}

RowBlock::~RowBlock()
{
    delete[] m_buffer;
}

// Makes the block empty for reuse under a new number. The old bytes stay in the buffer, and
// AppendRow overwrites them row by row.
void RowBlock::Reset(unsigned long long blockNumber)
{
    m_blockNumber = blockNumber;
    m_rowCount = 0;
    m_firstRow = 0;
    m_currentRow = 0;
}

bool RowBlock::AppendRow(unsigned long long rowNumber)
{
    // An empty block accepts any row number and takes it as its first. After that rows must follow
    // without a gap, and false means a gap or a full block.
    if (0 != m_rowCount)
    {
        if ((rowNumber != m_firstRow + m_rowCount) || (m_rowCount >= m_layout->m_rowsPerBlock))
        {
            return false;
        }
    }
    else
    {
        m_firstRow = rowNumber;
    }
    // With an offset table of 512 bytes and rows of 40, the third row lies at 512 + 2 * 40 = 592.
    const std::uint64_t offset = m_layout->m_rowOffsetTableSize + m_rowCount * m_layout->m_rowSize;
    std::memcpy(m_buffer + m_rowCount * RowBlockProperties::ROW_OFFSET_ENTRY_SIZE, &offset, sizeof(offset));
    m_currentRow = offset;
    std::memset(m_buffer + offset, 0, m_layout->m_rowSize);
    ++m_rowCount;
    return true;
}

bool RowBlock::MoveToRow(unsigned long long rowNumber)
{
    // The first test keeps the subtraction from wrapping. An empty block has a row count of 0 and
    // so refuses any row.
    if ((rowNumber < m_firstRow) || (rowNumber - m_firstRow >= m_rowCount))
    {
        return false;
    }
    std::uint64_t offset = 0;
    std::memcpy(
        &offset, m_buffer + (rowNumber - m_firstRow) * RowBlockProperties::ROW_OFFSET_ENTRY_SIZE, sizeof(offset));
    m_currentRow = offset;
    return true;
}

bool RowBlock::Update(unsigned long long blockNumber, long long bytesRead)
{
    if ((bytesRead <= 0) || (static_cast<std::uint64_t>(bytesRead) <= m_layout->m_rowOffsetTableSize))
    {
        return false;
    }
    // With a table of 512 bytes and rows of 40, a read of 632 bytes leaves 120, which is 3 rows. A
    // read of 630 leaves 118, not a whole number of rows, and is refused.
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(bytesRead) - m_layout->m_rowOffsetTableSize;
    if ((0 != rowBytes % m_layout->m_rowSize) || (rowBytes / m_layout->m_rowSize > m_layout->m_rowsPerBlock))
    {
        return false;
    }
    m_rowCount = rowBytes / m_layout->m_rowSize;
    m_blockNumber = blockNumber;
    // This holds because blocks are filled in order and to the full before the next begins: with
    // 100 rows per block, block 2 starts at row 200.
    m_firstRow = blockNumber * m_layout->m_rowsPerBlock;
    m_currentRow = m_layout->m_rowOffsetTableSize;
    return true;
}

void RowBlock::CheckColumnAndOffset(unsigned short column, int offset)
{
    if (column >= m_layout->m_columns.size())
    {
        StorageErrors::ThrowStorageError("SwapInvalidColumnNum");
    }
    // The slot size includes the header, so this is a coarse limit. For a variable slot of 108
    // bytes with capacity 100, offsets 101 to 107 pass here and are refused in WriteData.
    if ((offset < 0) || (static_cast<std::uint32_t>(offset) >= m_layout->m_columns[column].m_size))
    {
        StorageErrors::ThrowStorageError("SwapInvalidOffset");
    }
}

bool RowBlock::WriteData(unsigned short column, const void* data, unsigned int length, unsigned int offset)
{
    // An offset beyond the signed range is beyond every slot.
    CheckColumnAndOffset(column, (offset > INT32_MAX) ? -1 : static_cast<int>(offset));
    const ColumnProperties& slotProperties = m_layout->m_columns[column];
    unsigned char* slot = m_buffer + m_currentRow + slotProperties.m_offset;
    if (slotProperties.m_isVariable)
    {
        const std::uint32_t capacity = slotProperties.m_size - RowBlockProperties::VARIABLE_HEADER_SIZE;
        if (offset > capacity)
        {
            StorageErrors::ThrowStorageError("SwapInvalidOffset");
        }
        if (nullptr == data)
        {
            slot[0] = CELL_NULL;
            return false;
        }
        slot[0] = CELL_VALUE;
        unsigned char* area = slot + RowBlockProperties::VARIABLE_HEADER_SIZE;
        // The sum is made in 64 bits so that it cannot wrap. With capacity 100, 20 bytes at offset
        // 90 are cut to 10, the stored length becomes 100 and the result is true.
        if (static_cast<std::uint64_t>(offset) + length > capacity)
        {
            SetStoredLength(slot, capacity);
            std::memcpy(area + offset, data, capacity - offset);
            return true;
        }
        // The length is set to the end of this piece, even if the cell was longer before. A value
        // written in pieces must therefore go in ascending order, without gaps.
        SetStoredLength(slot, offset + length);
        std::memcpy(area + offset, data, length);
        return false;
    }
    // For a fixed slot the offset is checked above but not used: the value is written from its
    // start.
    if (nullptr == data)
    {
        slot[0] = CELL_NULL;
        return false;
    }
    // A value larger than its slot would overrun the next slot or the block.
    const std::uint32_t capacity = slotProperties.m_size - RowBlockProperties::FIXED_HEADER_SIZE;
    if (length > capacity)
    {
        StorageErrors::ThrowStorageError("SwapInvalidDataLength");
    }
    slot[0] = CELL_VALUE;
    std::memcpy(slot + RowBlockProperties::FIXED_HEADER_SIZE, data, length);
    return false;
}

bool RowBlock::WriteData(unsigned short column, Support::SqlData* value, unsigned int offset)
{
    // A missing value and a NULL value both mark the cell as NULL.
    if ((nullptr == value) || value->IsNull())
    {
        return WriteData(column, nullptr, 0, offset);
    }
    return WriteData(column, value->GetBuffer(), value->GetLength(), offset);
}

bool RowBlock::RetrieveData(unsigned short column, Support::SqlData* out, int offset, int maxLength)
{
    CheckColumnAndOffset(column, offset);
    const ColumnProperties& slotProperties = m_layout->m_columns[column];
    const unsigned char* slot = m_buffer + m_currentRow + slotProperties.m_offset;
    if (CELL_NULL == slot[0])
    {
        out->SetNull(true);
        return false;
    }
    // A holder reused after a NULL cell must not report this value as NULL.
    out->SetNull(false);
    if (slotProperties.m_isVariable)
    {
        const std::uint32_t stored = GetStoredLength(slot);
        if (stored < static_cast<std::uint32_t>(offset))
        {
            StorageErrors::ThrowStorageError("SwapInvalidOffset");
        }
        // With 100 bytes stored and a maxLength of 30, offset 60 gives 30 bytes and true, and
        // offset 90 gives the last 10 and false. An offset equal to the stored length gives an
        // empty value, not an error.
        const std::uint32_t remaining = stored - static_cast<std::uint32_t>(offset);
        std::uint32_t count = remaining;
        bool more = false;
        if ((-1 != maxLength) && (static_cast<std::uint32_t>(maxLength) < remaining))
        {
            count = static_cast<std::uint32_t>(maxLength);
            more = true;
        }
        out->SetLength(count);
        if (0 != count)
        {
            std::memcpy(out->GetBuffer(), slot + RowBlockProperties::VARIABLE_HEADER_SIZE + offset, count);
        }
        return more;
    }
    const std::uint32_t capacity = slotProperties.m_size - RowBlockProperties::FIXED_HEADER_SIZE;
    // The holder of a fixed-size type has exactly the value's size; a smaller one would overflow.
    if (out->GetLength() < capacity)
    {
        StorageErrors::ThrowStorageError("SwapInvalidDataLength");
    }
    // The whole slot is copied whatever length was written, and offset and maxLength play no part,
    // so a fixed value comes back in one call.
    std::memcpy(out->GetBuffer(), slot + RowBlockProperties::FIXED_HEADER_SIZE, capacity);
    return false;
}

unsigned long long RowBlock::GetImageSize() const
{
    // Covers the whole offset table but just the rows in use, for example 512 + 3 * 40 = 632
    // bytes. Update derives the row count from this same size.
    return m_layout->m_rowOffsetTableSize + m_rowCount * m_layout->m_rowSize;
}

} // namespace Orvex::DSI
