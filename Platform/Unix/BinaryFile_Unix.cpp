/*
 * Opens a named file or wraps an existing stdio stream as a binary file, leaving the stream
 * handling itself to StdioFile.
 */
#include "Support/BinaryFile.h"

#include "Support/ProductException.h"

#include <cstdio>

using namespace Orvex::Support;

namespace
{
    const orvex_wstring& CheckedName(const orvex_wstring& in_fileName)
    {
        if (in_fileName.IsEmpty())
        {
            throw ProductException("InvalidFileName");
        }
        return in_fileName;
    }
}

// The name is checked while the base class arguments are evaluated, so an empty one throws before
// the base constructor starts.
BinaryFile::BinaryFile(const orvex_wstring& in_fileName, FileOpenMode in_mode) :
    StdioFile(CheckedName(in_fileName), in_mode, ENC_UTF_8)
{
}

BinaryFile::BinaryFile(const orvex_wstring& in_fileName, FILE* in_stream) :
    StdioFile(in_fileName, in_stream, false)
{
}

BinaryFile::BinaryFile(const orvex_wstring& in_fileName, OwnedStream in_stream) :
    StdioFile(in_fileName, in_stream.m_stream, true)
{
}

void BinaryFile::Close()
{
    CloseStream();
}

void BinaryFile::Delete()
{
    // Closing comes first, so a Close that throws leaves the file on disk.
    Close();
    remove(GetName().GetAsAnsiString(orvex_wstring::s_appCharEncoding).c_str());
}
