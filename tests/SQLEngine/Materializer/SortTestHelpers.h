/*
 * Helpers that put typed test values into row store blocks and column value holders and read them
 * back, with std::nullopt standing for SQL NULL throughout. A test builds a store with MakeStore,
 * fills a block's current row through the Write functions and derives sort keys for the same store
 * with KeyInfos. ReadInt decodes a cell straight from the block's bytes, so it depends on the
 * store's cell layout, while the holder functions go through SqlData.
 */
#pragma once

#include "../../DSI/TemporaryTable/StorageTestHelpers.h"

#include "DSI/TemporaryTable/RowBlock.h"
#include "DSI/TemporaryTable/SwapManager.h"
#include "SQLEngine/Materializer/ETKeySet.h"
#include "SQLEngine/Materializer/ETRowComparator.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace Orvex::SQLEngine::Test {

// The message key of an error raised by a statement, compared as text.
#define EXPECT_SE_ERROR(statement, key)                                                   \
    try                                                                                   \
    {                                                                                     \
        statement;                                                                        \
        ADD_FAILURE() << "no error thrown, expected " << (key);                           \
    }                                                                                     \
    catch (const Orvex::Support::ErrorException& e)                                       \
    {                                                                                     \
        EXPECT_EQ(std::string(key), e.GetMessageKeyOrText().GetAsUTF8());                 \
    }

// The first message parameter of an error raised by a statement.
inline std::string FirstParam(const Orvex::Support::ErrorException& e)
{
    // An error without parameters gives an empty string, so the caller's comparison fails instead
    // of indexing an empty list.
    return e.GetMessageParams().empty() ? std::string() : e.GetMessageParams()[0].GetAsUTF8();
}

typedef std::optional<std::int32_t> OptInt;
typedef std::optional<std::string> OptText;

// Cell writers for a row store's current row; nullopt writes NULL.
inline void WriteInt(DSI::RowBlock* block, unsigned short column, const OptInt& value)
{
    // A null pointer is what marks the cell NULL; the size passed stays 4 either way.
    block->WriteData(column, value ? &*value : nullptr, sizeof(std::int32_t), 0);
}

inline void WriteText(DSI::RowBlock* block, unsigned short column, const OptText& value)
{
    // An empty string passes a non-null pointer with length 0, which keeps it distinct from NULL,
    // passed as a null pointer.
    block->WriteData(
        column, value ? static_cast<const void*>(value->data()) : nullptr, value ? static_cast<unsigned int>(value->size()) : 0, 0);
}

// The value's own bytes are handed over, so T must be trivially copyable. NULL cannot be written
// this way.
template <typename T>
void WriteFixed(DSI::RowBlock* block, unsigned short column, const T& value)
{
    block->WriteData(column, &value, sizeof(T), 0);
}

inline OptInt ReadInt(DSI::RowBlock* block, unsigned short column)
{
    // The cell lies at the block's buffer plus the current row's offset plus the column's offset
    // in the layout. Its first byte is 0 for NULL, and an integer's value starts 4 bytes in.
    const unsigned char* cell = block->GetBuffer() + block->GetCurrentRowOffset() + block->GetLayout().m_columns[column].m_offset;
    if (0 == cell[0])
    {
        return std::nullopt;
    }
    std::int32_t value = 0;
    std::memcpy(&value, cell + 4, sizeof(value));
    return value;
}

// Holders of a table's column values.
inline void SetInt(Support::SqlData& holder, const OptInt& value)
{
    holder.SetNull(!value);
    if (value)
    {
        std::memcpy(holder.GetBuffer(), &*value, sizeof(std::int32_t));
    }
}

inline OptInt GetInt(Support::SqlData& holder)
{
    if (holder.IsNull())
    {
        return std::nullopt;
    }
    std::int32_t value = 0;
    std::memcpy(&value, holder.GetBuffer(), sizeof(value));
    return value;
}

inline void SetText(Support::SqlData& holder, const std::string& text)
{
    holder.SetNull(false);
    // The length is set before the buffer is requested, so the pointer used for the copy is taken
    // after any change the new length brings.
    holder.SetLength(static_cast<unsigned int>(text.size()));
    if (!text.empty())
    {
        std::memcpy(holder.GetBuffer(), text.data(), text.size());
    }
}

// A row store of the given columns, all rows in one block unless the block is small.
inline std::unique_ptr<DSI::SwapManager> MakeStore(
    DSI::IColumns* columns, unsigned int blockSize, DSI::ISwapAssistant* assistant, unsigned long long minBlocks = 1)
{
    return std::unique_ptr<DSI::SwapManager>(new DSI::SwapManager(blockSize, columns, nullptr, 256, 1, minBlocks, assistant));
}

// Key infos over a store's columns: (column, ascending) pairs.
inline std::vector<ETColumnKeyInfo> KeyInfos(
    DSI::IColumns* columns, DSI::SwapManager& store, const std::vector<std::pair<unsigned short, bool>>& keys)
{
    std::vector<ETColumnKeyInfo> infos;
    for (const auto& key : keys)
    {
        DSI::IColumn* column = columns->GetColumn(key.first);
        // The offset comes from the store, not from the column, so the infos fit rows laid out
        // like this store's. The order of the pairs is kept: the first pair is the first key.
        infos.emplace_back(static_cast<std::uintptr_t>(store.GetColumnOffset(key.first)), column->GetMetadata(),
            column->GetCollatingSequence(), key.second);
    }
    return infos;
}

} // namespace Orvex::SQLEngine::Test
