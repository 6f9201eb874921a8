#include "Support/TextFile.h"

#include "Platform/Unix/StdioStream.h"
#include "Support/FileUtils.h"
#include "Support/ProductException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Orvex::Support;

TextFile::TextFile(const orvex_wstring& in_fileName, FileOpenMode in_mode) :
    m_stream(nullptr),
    m_name(in_fileName),
    m_ownsStream(true),
    m_isLocked(false),
    m_exclusiveLock(OPEN_READ != in_mode)
{
    m_stream = FileUtils::OpenStream(m_name.GetAsAnsiString(orvex_wstring::s_appCharEncoding), in_mode);
    if (nullptr == m_stream)
    {
        std::vector<orvex_wstring> params;
        params.push_back(in_fileName);
        params.push_back(orvex_wstring(std::to_string(errno)));
        throw ProductException("CannotOpenFile", params);
    }
}

TextFile::TextFile(const orvex_wstring& in_fileName, FILE* in_stream) :
    m_stream(in_stream),
    m_name(in_fileName),
    m_ownsStream(false),
    m_isLocked(false),
    m_exclusiveLock(false)
{
}

TextFile::~TextFile()
{
    if (m_isLocked)
    {
        UnlockFile();
    }
    if (m_ownsStream)
    {
        Close();
    }
}

bool TextFile::IsOpen()
{
    return nullptr != m_stream;
}

void TextFile::Flush()
{
    if (nullptr != m_stream)
    {
        fflush(m_stream);
    }
}

const orvex_wstring& TextFile::GetName() const
{
    return m_name;
}

std::int64_t TextFile::GetPosition()
{
    return (nullptr == m_stream) ? -1 : StdioStream::GetPosition(m_stream);
}

std::int64_t TextFile::Read(char* out_buffer, std::int64_t in_count)
{
    return StdioStream::Read(m_stream, out_buffer, in_count);
}

bool TextFile::ReOpen(FileOpenMode in_mode)
{
    char modeString[4];
    FileUtils::GetModeString(in_mode, modeString);

    Close();
    m_stream = FileUtils::OpenStream(m_name.GetAsAnsiString(ENC_UTF_8), in_mode);
    m_ownsStream = true;
    return nullptr != m_stream;
}

std::int64_t TextFile::Seek(std::int64_t in_offset, SeekDirection in_direction)
{
    return StdioStream::Seek(m_stream, in_offset, in_direction);
}

std::int64_t TextFile::Write(const char* in_buffer, std::int64_t in_count)
{
    return StdioStream::Write(m_stream, in_buffer, in_count);
}

void TextFile::Close()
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

bool TextFile::ReadLine(std::string& out_line)
{
    out_line.clear();
    if (nullptr == m_stream)
    {
        return false;
    }
    int c = fgetc(m_stream);
    if (EOF == c)
    {
        return false;
    }
    while ((EOF != c) && ('\n' != c))
    {
        out_line.push_back(static_cast<char>(c));
        c = fgetc(m_stream);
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
    if (nullptr != m_stream)
    {
        fprintf(m_stream, "%ls", in_text.GetAsPlatformWString().c_str());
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
    if (nullptr == m_stream)
    {
        return -1;
    }
    return vfprintf(m_stream, in_format, in_args);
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
        lock.l_len = 0;
        lock.l_pid = getpid();
        return fcntl(fileno(in_stream), F_SETLKW, &lock);
    }
}

int TextFile::LockFile()
{
    const int result = SetRecordLock(m_stream, m_exclusiveLock ? F_WRLCK : F_RDLCK);
    m_isLocked = true;
    return result;
}

int TextFile::UnlockFile()
{
    const int result = SetRecordLock(m_stream, F_UNLCK);
    m_isLocked = false;
    return result;
}

int TextFile::Truncate()
{
    if (nullptr == m_stream)
    {
        return -1;
    }
    fflush(m_stream);
    return ftruncate(fileno(m_stream), 0);
}

int TextFile::TruncateAtCurrent()
{
    if (nullptr == m_stream)
    {
        return -1;
    }
    const std::int64_t position = GetPosition();
    return ftruncate(fileno(m_stream), static_cast<off_t>(position));
}

std::uint32_t TextFile::GetSize()
{
    struct stat info;
    if (0 != stat(m_name.GetAsAnsiString(orvex_wstring::s_appCharEncoding).c_str(), &info))
    {
        return 0;
    }
    return static_cast<std::uint32_t>(info.st_size);
}
