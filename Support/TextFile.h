#ifndef ORVEX_SUPPORT_TEXTFILE_H
#define ORVEX_SUPPORT_TEXTFILE_H

#include "Support/StdioFile.h"

#include <cstdarg>
#include <string>

namespace Orvex {
namespace Support {

class TextFile : public StdioFile
{
public:
    // Opens the file by name (in the application's ANSI encoding) and owns the stream.
    // Throws ProductException "UnrecognizedOpenMode" and "CannotOpenFile" [name, error number].
    TextFile(const orvex_wstring& in_fileName, FileOpenMode in_mode);

    // Wraps an open stream, which stays the caller's.
    TextFile(const orvex_wstring& in_fileName, FILE* in_stream);

    ~TextFile() override;

    void Close();

    // Reads up to the next newline, which is consumed and not stored. False at the end
    // of the file only; an empty line and a last line without newline are lines.
    bool ReadLine(std::string& out_line);

    std::int64_t WriteString(const char* in_text);

    std::int64_t WriteString(const char* in_text, std::uint32_t in_length);

    std::int64_t WriteString(const std::string& in_text);

    // Converted to the process locale's multibyte encoding.
    void WriteString(const orvex_wstring& in_text);

    void WriteLine();

    void WriteLine(const char* in_text);

    void WriteLine(const char* in_text, std::uint32_t in_length);

    void WriteLine(const std::string& in_text);

    void WriteLine(const orvex_wstring& in_text);

    // Formatted output over the caller's argument list; characters written or negative.
    int WriteFormattedString(const char* in_format, va_list& in_args);

    int WriteFormattedString(const std::string& in_format, va_list& in_args);

    // Whole-file advisory record lock between processes, waiting until granted.
    int LockFile();

    int UnlockFile();

    int Truncate();

    int TruncateAtCurrent();

    // The low 32 bits of the size on disk; 0 when the file cannot be examined.
    std::uint32_t GetSize();

private:
    bool m_isLocked;

    bool m_exclusiveLock;
};

} // namespace Support
} // namespace Orvex

#endif
