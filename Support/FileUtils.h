#ifndef ORVEX_SUPPORT_FILEUTILS_H
#define ORVEX_SUPPORT_FILEUTILS_H

#include "Support/FileOpenMode.h"

#include <cstdio>
#include <string>

namespace Orvex {
namespace Support {

class FileUtils
{
public:
    // Writes the mode string ("rt", "wt", "at", "r+t", "w+t", "a+t") into out_mode, which
    // holds at least 4 bytes. Throws ProductException "UnrecognizedOpenMode" for other modes.
    static void GetModeString(FileOpenMode in_mode, char* out_mode);

    // Opens a stream on the narrow path in the given mode. A file that the call creates
    // is readable and writable by its owner only: logs and scratch files hold SQL text
    // and row data. Returns null with errno set on failure.
    static FILE* OpenStream(const std::string& in_path, FileOpenMode in_mode);

private:
    FileUtils() = delete;
};

} // namespace Support
} // namespace Orvex

#endif
