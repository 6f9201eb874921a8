/*
 * Stores a stream of values in one buffer that spills to a file when it overflows, and serves it
 * back after Rewind. Writing and reading share m_buffer and m_used, so the order is fixed: all
 * writes, then Rewind, then either Read in sequence or ReadAt by position.
 */
#include "SQLEngine/DSIExt/DSIExtValueSpool.h"

#include "DSI/FileFactory.h"
#include "DSI/TemporaryTable/StorageErrors.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace SQLEngine {

namespace {

const unsigned char VALUE_NULL = 0;
const unsigned char VALUE_PRESENT = 1;

} // namespace

// The size must be above zero: with no room in the buffer, the copy loop in Append could never
// advance.
DSIExtValueSpool::DSIExtValueSpool(std::size_t bufferSize) : m_buffer(bufferSize)
{
}

DSIExtValueSpool::~DSIExtValueSpool() = default;

void DSIExtValueSpool::Write(Support::SqlData* value)
{
    if (value->IsNull())
    {
        Append(&VALUE_NULL, sizeof(VALUE_NULL));
        return;
    }
    const std::uint32_t length = value->GetLength();
    // A present value is a mark byte, a four-byte length and the bytes, so 5 bytes of data take
    // 10. A NULL takes the mark alone.
    Append(&VALUE_PRESENT, sizeof(VALUE_PRESENT));
    Append(&length, sizeof(length));
    Append(value->GetBuffer(), length);
}

void DSIExtValueSpool::Rewind()
{
    m_position = 0;
    if (m_file.IsNull())
    {
        return;
    }
    // Writes out the tail still in the buffer, without which the file would lack the last values.
    // It also leaves m_used at 0, equal to m_position, so the first Get refills from the file.
    FlushBuffer();
    if (0 != m_file->Seek(0, Support::IFile::SEEK_FROM_START))
    {
        DSI::StorageErrors::ThrowStorageError("SwapSeekError");
    }
    m_used = 0;
}

void DSIExtValueSpool::Read(Support::SqlData* out)
{
    unsigned char mark = VALUE_NULL;
    Get(&mark, sizeof(mark));
    if (VALUE_NULL == mark)
    {
        out->SetNull(true);
        return;
    }
    std::uint32_t length = 0;
    Get(&length, sizeof(length));
    out->SetNull(false);
    // Variable-length holders grow to the length; a fixed-size holder already has it.
    out->SetLength(length);
    if (out->GetLength() < length)
    {
        DSI::StorageErrors::ThrowStorageError("SwapInvalidDataLength");
    }
    // The buffer is fetched only after SetLength, as growing the holder may move it.
    Get(out->GetBuffer(), length);
}

std::uint64_t DSIExtValueSpool::Append(const void* data, std::size_t count)
{
    const std::uint64_t position = m_flushed + m_used;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    while (0 != count)
    {
        // Flushes only when more bytes are waiting, so a spool that exactly fills its buffer gets
        // no file. With a buffer of 8, appending 10 bytes flushes 8, keeps 2, and the next Append
        // returns 10.
        if (m_used == m_buffer.size())
        {
            FlushBuffer();
        }
        const std::size_t piece = std::min(count, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes, piece);
        m_used += piece;
        bytes += piece;
        count -= piece;
    }
    return position;
}

void DSIExtValueSpool::ReadAt(std::uint64_t position, void* out, std::size_t count)
{
    if (0 == count)
    {
        return;
    }
    if (m_file.IsNull())
    {
        if (position + count > m_used)
        {
            DSI::StorageErrors::ThrowStorageError("SwapReadError");
        }
        std::memcpy(out, m_buffer.data() + position, count);
        return;
    }
    const std::int64_t start = static_cast<std::int64_t>(position);
    // Reads past the buffer and moves the file's position, which is where FillBuffer would
    // continue; hence Read and ReadAt are not mixed.
    if (m_file->Seek(start, Support::IFile::SEEK_FROM_START) != start)
    {
        DSI::StorageErrors::ThrowStorageError("SwapSeekError");
    }
    if (m_file->Read(static_cast<char*>(out), static_cast<std::int64_t>(count)) != static_cast<std::int64_t>(count))
    {
        DSI::StorageErrors::ThrowStorageError("SwapReadError");
    }
}

void DSIExtValueSpool::Get(void* data, std::size_t count)
{
    unsigned char* bytes = static_cast<unsigned char*>(data);
    while (0 != count)
    {
        // A value may straddle two fills, so the loop copies what is left and refills for the
        // rest.
        if (m_position == m_used)
        {
            FillBuffer();
        }
        const std::size_t piece = std::min(count, m_used - m_position);
        std::memcpy(bytes, m_buffer.data() + m_position, piece);
        m_position += piece;
        bytes += piece;
        count -= piece;
    }
}

void DSIExtValueSpool::FlushBuffer()
{
    if (m_file.IsNull())
    {
        m_file = DSI::FileFactory::Create(Support::orvex_wstring(std::string("")), Support::OPEN_WRITE_UPDATE);
    }
    const std::int64_t count = static_cast<std::int64_t>(m_used);
    if (m_file->Write(reinterpret_cast<const char*>(m_buffer.data()), count) != count)
    {
        DSI::StorageErrors::ThrowStorageError("SwapWriteError");
    }
    m_flushed += m_used;
    m_used = 0;
}

void DSIExtValueSpool::FillBuffer()
{
    // Reading past what was written, or losing bytes the file took, is a fault of the file.
    const std::int64_t count = m_file.IsNull()
        ? 0
        : m_file->Read(reinterpret_cast<char*>(m_buffer.data()), static_cast<std::int64_t>(m_buffer.size()));
    if (count <= 0)
    {
        DSI::StorageErrors::ThrowStorageError("SwapReadError");
    }
    // A short read is accepted, and Get uses just the bytes that arrived.
    m_used = static_cast<std::size_t>(count);
    m_position = 0;
}

} // namespace SQLEngine
} // namespace Orvex
