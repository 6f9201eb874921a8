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

DSIExtValueSpool::DSIExtValueSpool(std::size_t bufferSize) : m_buffer(bufferSize)
{
}

DSIExtValueSpool::~DSIExtValueSpool() = default;

void DSIExtValueSpool::Write(Support::SqlData* value)
{
    if (value->IsNull())
    {
        Put(&VALUE_NULL, sizeof(VALUE_NULL));
        return;
    }
    const std::uint32_t length = value->GetLength();
    Put(&VALUE_PRESENT, sizeof(VALUE_PRESENT));
    Put(&length, sizeof(length));
    Put(value->GetBuffer(), length);
}

void DSIExtValueSpool::Rewind()
{
    m_position = 0;
    if (m_file.IsNull())
    {
        return;
    }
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
    Get(out->GetBuffer(), length);
}

void DSIExtValueSpool::Put(const void* data, std::size_t count)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    while (0 != count)
    {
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
}

void DSIExtValueSpool::Get(void* data, std::size_t count)
{
    unsigned char* bytes = static_cast<unsigned char*>(data);
    while (0 != count)
    {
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
    m_used = static_cast<std::size_t>(count);
    m_position = 0;
}

} // namespace SQLEngine
} // namespace Orvex
