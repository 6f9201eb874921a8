#pragma once

#include <cstdint>

namespace Orvex::Support {
class SqlData;
}

namespace Orvex::DSI {

class RowBlockProperties;

// One block of a row store: a row-offset table followed by fixed-size row records,
// a current row, and the cell operations on it. Created and charged by the memory manager.
class RowBlock
{
public:
    RowBlock(unsigned long long blockNumber, const RowBlockProperties& layout);

    ~RowBlock();

    RowBlock(const RowBlock&) = delete;
    RowBlock& operator=(const RowBlock&) = delete;

    // Renumbers and empties the block; the buffer bytes stay as they are.
    void Reset(unsigned long long blockNumber);

    // False, with nothing changed, when the row does not follow the last one or the block is full.
    bool AppendRow(unsigned long long rowNumber);

    // False, with the current row unchanged, when the row lies outside the block.
    bool MoveToRow(unsigned long long rowNumber);

    // Adopts a block image of bytesRead bytes just read back; false for a malformed size.
    bool Update(unsigned long long blockNumber, long long bytesRead);

    // Null data stores NULL. Returns true when a variable-length value was cut at the
    // slot's capacity. A fixed-size value larger than its slot throws "SwapInvalidDataLength".
    bool WriteData(unsigned short column, const void* data, unsigned int length, unsigned int offset);

    bool WriteData(unsigned short column, Support::SqlData* value, unsigned int offset);

    // maxLength -1 reads to the end. True while more of a variable-length value remains.
    bool RetrieveData(unsigned short column, Support::SqlData* out, int offset, int maxLength);

    // Throws "SwapInvalidColumnNum" or "SwapInvalidOffset".
    void CheckColumnAndOffset(unsigned short column, int offset);

    unsigned long long GetBlockNumber() const { return m_blockNumber; }
    unsigned long long GetRowCount() const { return m_rowCount; }
    unsigned long long GetFirstRow() const { return m_firstRow; }
    unsigned long long GetCurrentRowOffset() const { return m_currentRow; }

    unsigned char* GetBuffer() { return m_buffer; }
    const RowBlockProperties& GetLayout() const { return *m_layout; }

    // A block lent to another store adopts that store's layout, of the same block size.
    void SetLayout(const RowBlockProperties& layout) { m_layout = &layout; }

    // Bytes of the block's image as it goes to a swap file: the table and the rows held.
    unsigned long long GetImageSize() const;

private:
    unsigned long long m_blockNumber;
    unsigned long long m_currentRow;
    unsigned long long m_rowCount;
    unsigned long long m_firstRow;
    unsigned char* m_buffer;
    const RowBlockProperties* m_layout;
};

} // namespace Orvex::DSI
