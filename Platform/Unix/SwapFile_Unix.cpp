#include "Support/SwapFile.h"

#include "Support/ErrorException.h"
#include "Support/ProductException.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Orvex::Support;

namespace
{
    const int MAX_TAKEN_NAMES = 100;

    const size_t NAME_BUFFER_SIZE = 256;

    // Drawn once from the generator that the driver seeds from the clock; names stay
    // unique across processes through the process id.
    std::int32_t NextCounter()
    {
        static std::atomic<std::uint32_t> s_counter(static_cast<std::uint32_t>(rand()));
        // Wraps past the maximum like a signed 32-bit counter would.
        return static_cast<std::int32_t>(++s_counter);
    }

    [[noreturn]] void ThrowSupportError(const char* in_key)
    {
        throw ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, orvex_wstring(in_key), -1, -1);
    }
}

SwapFile::SwapFile(const orvex_wstring& in_directory) : SwapFile(CreateSwapFile(in_directory))
{
}

SwapFile::SwapFile() : SwapFile(orvex_wstring("."))
{
}

SwapFile::SwapFile(CreatedFile in_file) : BinaryFile(in_file.m_name, OwnedStream{ in_file.m_stream })
{
}

SwapFile::~SwapFile()
{
    Delete();
}

SwapFile::CreatedFile SwapFile::CreateSwapFile(const orvex_wstring& in_directory)
{
    const std::string directory = in_directory.GetAsAnsiString(orvex_wstring::s_appCharEncoding);
    const int pid = static_cast<int>(getpid());

    int takenCount = 0;
    while (true)
    {
        char candidate[NAME_BUFFER_SIZE];
        const int length = snprintf(
            candidate, sizeof(candidate), "%s/swp%d%d.tmp", directory.c_str(), pid, NextCounter());
        if ((length < 0) || (static_cast<size_t>(length) >= sizeof(candidate)))
        {
            // A directory this long leaves no room for a name.
            ThrowSupportError("CannotGenerateTempFileName");
        }

        const int fd = open(
            candidate, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0)
        {
            FILE* stream = fdopen(fd, "w+");
            if (nullptr == stream)
            {
                close(fd);
                unlink(candidate);
                ThrowSupportError("CannotGenerateTempFileName");
            }
            return CreatedFile{ orvex_wstring(std::string(candidate)), stream };
        }
        const int error = errno;
        if (EEXIST != error)
        {
            std::vector<orvex_wstring> params;
            params.push_back(orvex_wstring(std::string(candidate)));
            params.push_back(orvex_wstring(std::to_string(error)));
            throw ProductException("CannotOpenFile", params);
        }
        if (++takenCount > MAX_TAKEN_NAMES)
        {
            ThrowSupportError("CannotGenerateTempFileName");
        }
    }
}

void SwapFile::Clear()
{
    Seek(0, SEEK_FROM_START);
    Flush();
    // Cut through the open descriptor rather than the name: a relative name may denote
    // another file once the working directory has changed.
    FILE* const stream = GetStream();
    if ((nullptr != stream) && (0 == ftruncate(fileno(stream), 0)))
    {
        return;
    }
    if (!ReOpen(OPEN_WRITE_UPDATE))
    {
        ThrowSupportError("CannotClearFile");
    }
}
