/*
 * Adds line reading, text and formatted writing, whole-file locking and truncation to StdioFile.
 * Narrow text goes through the inherited Write, while wide and formatted text is printed straight
 * to the stream; both share its buffer, so their order is kept. Locks and truncation act on the
 * descriptor beneath that buffer, which is why the truncating methods flush first.
 */
#include "Support/TextFile.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orvex::Support;

TextFile::TextFile(const orvex_wstring& in_fileName, FileOpenMode in_mode) :
    StdioFile(in_fileName, in_mode, orvex_wstring::s_appCharEncoding),
    m_isLocked(false),
    m_exclusiveLock(OPEN_READ != in_mode)
{
}

TextFile::TextFile(const orvex_wstring& in_fileName, FILE* in_stream) :
    StdioFile(in_fileName, in_stream, false),
    m_isLocked(false),
    m_exclusiveLock(false)
{
}

TextFile::~TextFile()
{
    // Runs before the base destructor closes the stream, while the descriptor is still usable. For
    // a borrowed stream this matters most, since closing will not release the lock. After Close
    // the stream is null and the unlock does nothing.
    if (m_isLocked)
    {
        UnlockFile();
    }
}

void TextFile::Close()
{
    CloseStream();
}

// Returns the line without its newline; a carriage return is kept. False means that nothing was
// left to read, so an empty line still gives true. The content "a\n\nb" yields "a", an empty line
// and "b", then false.
bool TextFile::ReadLine(std::string& out_line)
{
    FILE* const stream = GetStream();
    out_line.clear();
    if (nullptr == stream)
    {
        return false;
    }
    int c = fgetc(stream);
    if (EOF == c)
    {
        return false;
    }
    while ((EOF != c) && ('\n' != c))
    {
        out_line.push_back(static_cast<char>(c));
        c = fgetc(stream);
    }
    return true;
}

std::int64_t TextFile::WriteString(const char* in_text)
{
    return Write(in_text, static_cast<std::int64_t>(strlen(in_text)));
}

std::int64_t TextFile::WriteString(const char* in_text, std::uint32_t in_length)
{
    return Write(in_text, in_length);
}

std::int64_t TextFile::WriteString(const std::string& in_text)
{
    return Write(in_text.data(), static_cast<std::int64_t>(in_text.size()));
}

void TextFile::WriteString(const orvex_wstring& in_text)
{
    FILE* const stream = GetStream();
    if (nullptr != stream)
    {
        // The %ls conversion follows the current C locale, so the bytes written depend on
        // LC_CTYPE.
        fprintf(stream, "%ls", in_text.GetAsPlatformWString().c_str());
    }
}

void TextFile::WriteLine()
{
    WriteString("\n");
}

void TextFile::WriteLine(const char* in_text)
{
    WriteString(in_text);
    WriteLine();
}

void TextFile::WriteLine(const char* in_text, std::uint32_t in_length)
{
    WriteString(in_text, in_length);
    WriteLine();
}

void TextFile::WriteLine(const std::string& in_text)
{
    WriteString(in_text);
    WriteLine();
}

void TextFile::WriteLine(const orvex_wstring& in_text)
{
    WriteString(in_text);
    WriteLine();
}

int TextFile::WriteFormattedString(const char* in_format, va_list& in_args)
{
    FILE* const stream = GetStream();
    if (nullptr == stream)
    {
        return -1;
    }
    // This consumes in_args; the caller must not read further arguments from it afterwards.
    return vfprintf(stream, in_format, in_args);
}

int TextFile::WriteFormattedString(const std::string& in_format, va_list& in_args)
{
    return WriteFormattedString(in_format.c_str(), in_args);
}

namespace
{
    int SetRecordLock(FILE* in_stream, short in_type)
    {
        if (nullptr == in_stream)
        {
            return -1;
        }
        struct flock lock;
        memset(&lock, 0, sizeof(lock));
        lock.l_type = in_type;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0;
        // A length of 0 covers everything from the start to the end of the file, however far it
        // grows.
        lock.l_len = 0;
        lock.l_pid = getpid();
        // F_SETLKW waits until the lock is granted. Record locks belong to the process, so they do
        // not keep its own threads apart.
        return fcntl(fileno(in_stream), F_SETLKW, &lock);
    }
}

int TextFile::LockFile()
{
    // POSIX needs a descriptor open for writing for F_WRLCK and one open for reading for F_RDLCK,
    // so the lock type follows the open mode.
    const int result = SetRecordLock(GetStream(), m_exclusiveLock ? F_WRLCK : F_RDLCK);
    m_isLocked = true;
    return result;
}

int TextFile::UnlockFile()
{
    const int result = SetRecordLock(GetStream(), F_UNLCK);
    m_isLocked = false;
    return result;
}

int TextFile::Truncate()
{
    FILE* const stream = GetStream();
    if (nullptr == stream)
    {
        return -1;
    }
    // Text still buffered would otherwise reach the file after the cut.
    fflush(stream);
    return ftruncate(fileno(stream), 0);
}

int TextFile::TruncateAtCurrent()
{
    FILE* const stream = GetStream();
    if (nullptr == stream)
    {
        return -1;
    }
    // GetPosition also flushes, so the text written so far is in the file before it is cut.
    const std::int64_t position = GetPosition();
    return ftruncate(fileno(stream), static_cast<off_t>(position));
}

std::uint32_t TextFile::GetSize()
{
    struct stat info;
    // Looks the file up by name, so text still in the stream buffer is not counted. A failed
    // lookup gives 0, the same as an empty file.
    if (0 != stat(GetName().GetAsAnsiString(orvex_wstring::s_appCharEncoding).c_str(), &info))
    {
        return 0;
    }
    return static_cast<std::uint32_t>(info.st_size);
}
