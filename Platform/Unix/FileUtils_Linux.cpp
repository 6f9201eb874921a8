/*
 * Opens stdio streams through open and fdopen, so that the descriptor flags and the permissions of
 * a new file are chosen here.
 */
#include "Support/FileUtils.h"

#include "Support/ProductException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Orvex::Support;

namespace
{
    // The trailing "t" has no effect on Unix; binary files use the same strings.
    const char* const MODE_STRINGS[] = { "rt", "wt", "at", "r+t", "w+t", "a+t" };

    // Must keep the order of MODE_STRINGS, as the mode minus OPEN_READ indexes both tables. fdopen
    // neither creates nor truncates a file, so these flags have to.
    const int MODE_FLAGS[] = {
        O_RDONLY,
        O_WRONLY | O_CREAT | O_TRUNC,
        O_WRONLY | O_CREAT | O_APPEND,
        O_RDWR,
        O_RDWR | O_CREAT | O_TRUNC,
        O_RDWR | O_CREAT | O_APPEND
    };
}

// The caller's buffer needs room for four characters: r+t takes three and the terminator one.
void FileUtils::GetModeString(FileOpenMode in_mode, char* out_mode)
{
    if ((in_mode < OPEN_READ) || (in_mode > OPEN_APPEND_UPDATE))
    {
        throw ProductException("UnrecognizedOpenMode");
    }
    strcpy(out_mode, MODE_STRINGS[in_mode - OPEN_READ]);
}

FILE* FileUtils::OpenStream(const std::string& in_path, FileOpenMode in_mode)
{
    char modeString[4];
    GetModeString(in_mode, modeString);

    // O_CLOEXEC keeps the descriptor from leaking into programs started with exec. The permission
    // bits matter only when the file is created, and give access to its owner alone.
    const int fd = open(in_path.c_str(), MODE_FLAGS[in_mode - OPEN_READ] | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        return nullptr;
    }
    FILE* stream = fdopen(fd, modeString);
    if (nullptr == stream)
    {
        // close may change errno, and the caller should see why fdopen failed.
        const int savedErrno = errno;
        close(fd);
        errno = savedErrno;
    }
    return stream;
}
