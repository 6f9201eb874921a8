#include "Support/BinaryFile.h"

#include "Platform/Unix/StdioStream.h"
#include "Support/FileUtils.h"
#include "Support/ProductException.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

using namespace Orvex::Support;

BinaryFile::BinaryFile(const orvex_wstring& in_fileName, FileOpenMode in_mode) :
    m_name(in_fileName),
    m_stream(nullptr),
    m_ownsStream(true)
{
    if (m_name.IsEmpty())
    {
        throw ProductException("InvalidFileName");
    }
    m_stream = FileUtils::OpenStream(m_name.GetAsAnsiString(ENC_UTF_8), in_mode);
    if (nullptr == m_stream)
    {
        std::vector<orvex_wstring> params;
        params.push_back(in_fileName);
        params.push_back(orvex_wstring(std::to_string(errno)));
        throw ProductException("CannotOpenFile", params);
    }
}

BinaryFile::BinaryFile(const orvex_wstring& in_fileName, FILE* in_stream) :
    m_name(in_fileName),
    m_stream(in_stream),
    m_ownsStream(false)
{
}

BinaryFile::BinaryFile(const orvex_wstring& in_fileName, OwnedStream in_stream) :
    m_name(in_fileName),
    m_stream(in_stream.m_stream),
    m_ownsStream(true)
{
}

BinaryFile::~BinaryFile()
{
    if (m_ownsStream)
    {
        Close();
    }
}

bool BinaryFile::IsOpen()
{
    return nullptr != m_stream;
}

void BinaryFile::Flush()
{
    if (nullptr != m_stream)
    {
        fflush(m_stream);
    }
}

const orvex_wstring& BinaryFile::GetName() const
{
    return m_name;
}

std::int64_t BinaryFile::GetPosition()
{
    return (nullptr == m_stream) ? -1 : StdioStream::GetPosition(m_stream);
}

std::int64_t BinaryFile::Read(char* out_buffer, std::int64_t in_count)
{
    return StdioStream::Read(m_stream, out_buffer, in_count);
}

bool BinaryFile::ReOpen(FileOpenMode in_mode)
{
    char modeString[4];
    FileUtils::GetModeString(in_mode, modeString);

    Close();
    m_stream = FileUtils::OpenStream(m_name.GetAsAnsiString(ENC_UTF_8), in_mode);
    m_ownsStream = true;
    return nullptr != m_stream;
}

std::int64_t BinaryFile::Seek(std::int64_t in_offset, SeekDirection in_direction)
{
    return StdioStream::Seek(m_stream, in_offset, in_direction);
}

std::int64_t BinaryFile::Write(const char* in_buffer, std::int64_t in_count)
{
    return StdioStream::Write(m_stream, in_buffer, in_count);
}

void BinaryFile::Close()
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

void BinaryFile::Delete()
{
    Close();
    remove(m_name.GetAsAnsiString(orvex_wstring::s_appCharEncoding).c_str());
}
