/*
 * Offers position, read, write and seek as free functions on a bare FILE pointer. They hold no
 * state and never close the stream, so its lifetime stays with the caller. Read and Write report
 * bytes transferred, with 0 for a null stream or a count that is not positive; Seek reports the
 * new absolute position or -1.
 */
#ifndef ORVEX_PLATFORM_UNIX_STDIOSTREAM_H
#define ORVEX_PLATFORM_UNIX_STDIOSTREAM_H

// Stream operations shared by the Unix file classes.

#include "Support/IFile.h"

#include <cstdio>
#include <sys/types.h>

namespace Orvex {
namespace Support {
namespace StdioStream {

// The stream must not be null here; Seek calls this only after its own null check. ftello yields
// -1 for a stream that cannot be positioned, such as a pipe.
inline std::int64_t GetPosition(FILE* in_stream)
{
    fflush(in_stream);
    return static_cast<std::int64_t>(ftello(in_stream));
}

inline std::int64_t Read(FILE* in_stream, char* out_buffer, std::int64_t in_count)
{
    if ((nullptr == in_stream) || (in_count <= 0))
    {
        return 0;
    }
    return static_cast<std::int64_t>(fread(out_buffer, 1, static_cast<size_t>(in_count), in_stream));
}

inline std::int64_t Write(FILE* in_stream, const char* in_buffer, std::int64_t in_count)
{
    if ((nullptr == in_stream) || (in_count <= 0))
    {
        return 0;
    }
    return static_cast<std::int64_t>(fwrite(in_buffer, 1, static_cast<size_t>(in_count), in_stream));
}

inline std::int64_t Seek(FILE* in_stream, std::int64_t in_offset, IFile::SeekDirection in_direction)
{
    if (nullptr == in_stream)
    {
        return -1;
    }
    std::int64_t target = 0;
    switch (in_direction)
    {
        case IFile::SEEK_FORWARD:
            target = GetPosition(in_stream) + in_offset;
            break;
        case IFile::SEEK_BACKWARD:
            target = GetPosition(in_stream) - in_offset;
            break;
        case IFile::SEEK_FROM_START:
            // Not checked here: a negative start offset is caught by the target test after the
            // switch.
            target = in_offset;
            break;
        case IFile::SEEK_FROM_END:
            if (0 != fseeko(in_stream, static_cast<off_t>(in_offset), SEEK_END))
            {
                return -1;
            }
            // The end-relative move has already happened, so the absolute position is read back
            // instead of being computed.
            return static_cast<std::int64_t>(ftello(in_stream));
        default:
            return -1;
    }
    if ((target < 0) || (0 != fseeko(in_stream, static_cast<off_t>(target), SEEK_SET)))
    {
        return -1;
    }
    return target;
}

} // namespace StdioStream
} // namespace Support
} // namespace Orvex

#endif
