/*
 * Wraps a C stream that is either opened by name or handed in by the caller, and offers byte
 * reads, writes and 64-bit positioning on it. A null m_stream is the closed state, which the
 * methods test before they touch the stream. Closing goes through CloseStream, which calls fclose
 * only on an owned stream but forgets the pointer in either case. ReOpen replaces the stream by
 * opening the stored name again.
 */
#include "Support/StdioFile.h"

#include "Support/FileUtils.h"
#include "Support/ProductException.h"

#include <cerrno>
#include <string>
#include <sys/types.h>
#include <vector>

using namespace Orvex::Support;

// Positions past 4 GiB need a 64-bit off_t on 32-bit targets as well.
static_assert(sizeof(off_t) == 8, "off_t is 64-bit (_FILE_OFFSET_BITS=64)");

StdioFile::StdioFile(const orvex_wstring& in_fileName, FileOpenMode in_mode, EncodingType in_nameEncoding) :
    m_name(in_fileName),
    m_stream(nullptr),
    m_ownsStream(true)
{
    m_stream = FileUtils::OpenStream(m_name.GetAsAnsiString(in_nameEncoding), in_mode);
    if (nullptr == m_stream)
    {
        // Read before any allocation below can change it.
        const int error = errno;
        std::vector<orvex_wstring> params;
        params.push_back(in_fileName);
        params.push_back(orvex_wstring(std::to_string(error)));
        throw ProductException("CannotOpenFile", params);
    }
}

// No check is made here: a null stream simply gives an object that is not open. With in_ownsStream
// false, the caller remains responsible for closing the stream.
StdioFile::StdioFile(const orvex_wstring& in_fileName, FILE* in_stream, bool in_ownsStream) :
    m_name(in_fileName),
    m_stream(in_stream),
    m_ownsStream(in_ownsStream)
{
}

StdioFile::~StdioFile()
{
    CloseStream();
}

bool StdioFile::IsOpen()
{
    return nullptr != m_stream;
}

void StdioFile::Flush()
{
    if (nullptr != m_stream)
    {
        fflush(m_stream);
    }
}

const orvex_wstring& StdioFile::GetName() const
{
    return m_name;
}

std::int64_t StdioFile::GetPosition()
{
    if (nullptr == m_stream)
    {
        return -1;
    }
    // Pushes buffered output to the descriptor, so that code working on the descriptor itself,
    // such as a truncation at this position, sees the same file content.
    fflush(m_stream);
    return static_cast<std::int64_t>(ftello(m_stream));
}

std::int64_t StdioFile::Read(char* out_buffer, std::int64_t in_count)
{
    // A negative count would turn into a huge size_t in the cast below.
    if ((nullptr == m_stream) || (in_count <= 0))
    {
        return 0;
    }
    // With an element size of 1 the result is a byte count. It can be short at the end of the file
    // or on an error, and the value alone does not tell which.
    return static_cast<std::int64_t>(fread(out_buffer, 1, static_cast<size_t>(in_count), m_stream));
}

bool StdioFile::ReOpen(FileOpenMode in_mode)
{
    // Checked before the open stream is given up, so that an unknown mode changes nothing.
    char modeString[4];
    FileUtils::GetModeString(in_mode, modeString);

    CloseStream();
    m_stream = FileUtils::OpenStream(m_name.GetAsAnsiString(ENC_UTF_8), in_mode);
    // The new stream was opened here, so it is owned even if the previous one was borrowed. After
    // a failed open the object is left closed.
    m_ownsStream = true;
    return nullptr != m_stream;
}

// Returns the new absolute position, or -1 on failure. Relative moves are first turned into an
// absolute target: from position 100, SEEK_BACKWARD by 30 gives 70, while SEEK_BACKWARD by 130
// gives -30 and is refused before the stream moves.
std::int64_t StdioFile::Seek(std::int64_t in_offset, SeekDirection in_direction)
{
    if (nullptr == m_stream)
    {
        return -1;
    }
    // A relative target outside the range of positions is refused instead of wrapping.
    std::int64_t target = 0;
    switch (in_direction)
    {
        case SEEK_FORWARD:
            if (__builtin_add_overflow(StdioFile::GetPosition(), in_offset, &target))
            {
                return -1;
            }
            break;
        case SEEK_BACKWARD:
            if (__builtin_sub_overflow(StdioFile::GetPosition(), in_offset, &target))
            {
                return -1;
            }
            break;
        case SEEK_FROM_START:
            target = in_offset;
            break;
        case SEEK_FROM_END:
            // The offset keeps its sign here, so -10 lands ten bytes before the end. The resulting
            // position is known only after the move and is therefore asked from the stream.
            if (0 != fseeko(m_stream, static_cast<off_t>(in_offset), SEEK_END))
            {
                return -1;
            }
            return static_cast<std::int64_t>(ftello(m_stream));
        default:
            return -1;
    }
    if ((target < 0) || (0 != fseeko(m_stream, static_cast<off_t>(target), SEEK_SET)))
    {
        return -1;
    }
    return target;
}

std::int64_t StdioFile::Write(const char* in_buffer, std::int64_t in_count)
{
    if ((nullptr == m_stream) || (in_count <= 0))
    {
        return 0;
    }
    return static_cast<std::int64_t>(fwrite(in_buffer, 1, static_cast<size_t>(in_count), m_stream));
}

FILE* StdioFile::GetStream() const
{
    return m_stream;
}

void StdioFile::CloseStream()
{
    if (nullptr != m_stream)
    {
        if (m_ownsStream)
        {
            fclose(m_stream);
        }
        m_stream = nullptr;
    }
}
