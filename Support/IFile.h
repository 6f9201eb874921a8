#ifndef ORVEX_SUPPORT_IFILE_H
#define ORVEX_SUPPORT_IFILE_H

#include "Support/FileOpenMode.h"
#include "Support/orvex_wstring.h"

#include <cstdint>

namespace Orvex {
namespace Support {

class IFile
{
public:
    enum SeekDirection
    {
        SEEK_FORWARD = 1,    // from the current position towards the end
        SEEK_BACKWARD = 2,   // from the current position towards the start
        SEEK_FROM_START = 3,
        SEEK_FROM_END = 4
    };

    virtual ~IFile() = default;

    virtual bool IsOpen() = 0;

    virtual void Flush() = 0;

    virtual const orvex_wstring& GetName() const = 0;

    virtual std::int64_t GetPosition() = 0;

    virtual std::int64_t Read(char* out_buffer, std::int64_t in_count) = 0;

    virtual bool ReOpen(FileOpenMode in_mode) = 0;

    // Returns the new position from the start, or -1.
    virtual std::int64_t Seek(std::int64_t in_offset, SeekDirection in_direction) = 0;

    virtual std::int64_t Write(const char* in_buffer, std::int64_t in_count) = 0;
};

} // namespace Support
} // namespace Orvex

#endif
