#pragma once

#include "Support/CriticalSection.h"
#include "Support/TextFile.h"
#include "Support/orvex_wstring.h"

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {

// One log file with a size limit and a fixed number of generations: path, path.1 ...
// (the number goes before the extension: a_driver.1.log). Writes, rotation, opening and
// path changes are serialized by the file lock.
class FileHandler
{
public:
    // A maximum size of 0 never rotates. A maximum count of 0 throws
    // InvalidArgumentException "InvalidArgument".
    FileHandler(const orvex_wstring& in_path, std::uint32_t in_maxFileSize, std::uint32_t in_maxFileCount);

    ~FileHandler();

    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;

    // Opens the file for appending at the first call; true when it is open.
    bool CanWrite();

    // Writes one line with its line end and rotates when the size limit is reached.
    // Throws ProductException "CannotOpenFile" when the file is not open.
    void WriteFormattedLine(const char* in_format, va_list& in_args);

    // The next write opens the new path.
    void SetFilepath(const orvex_wstring& in_path);

    bool IsOpen();

    // Opening errors propagate and leave no file.
    void OpenFile(FileOpenMode in_mode);

    void CloseFile();

    void RotateLogFiles();

    void InitializeFileNamesForLogRotation();

    // "10MB", "10 mb", "10M", "1.5k", "2GB" ...; the default for unreadable text;
    // clamped to 4294967295.
    static std::uint32_t ConvertStringToMaxFileSize(const std::string& in_text, std::uint32_t in_default);

    // The default for 0 or unreadable text.
    static std::uint32_t ConvertStringToMaxFileCount(const std::string& in_text, std::uint32_t in_default);

    static const std::uint32_t DEFAULT_MAX_FILE_SIZE = 20971520;

    static const std::uint32_t DEFAULT_MAX_FILE_COUNT = 50;

private:
    // Opens for appending, remembering why it failed; called under the file lock.
    void TryOpenForAppend();

    bool m_isOpenAttempted;

    std::uint32_t m_maxFileSize;

    std::uint32_t m_maxFileCount;

    CriticalSection m_fileLock;

    orvex_wstring m_path;

    std::unique_ptr<TextFile> m_file;

    std::vector<orvex_wstring> m_rotationNames;

    // The error number of the last failed open as its "CannotOpenFile" carried it.
    orvex_wstring m_openError;
};

} // namespace Support
} // namespace Orvex
