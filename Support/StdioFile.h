#ifndef ORVEX_SUPPORT_STDIOFILE_H
#define ORVEX_SUPPORT_STDIOFILE_H

#include "Support/IFile.h"

#include <cstdio>

namespace Orvex {
namespace Support {

// The IFile operations over a buffered 64-bit platform stream, shared by the binary and
// the text file. Not used on its own: it only serves as their common base.
class StdioFile : public IFile
{
public:
    ~StdioFile() override;

    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;

    bool IsOpen() override;

    void Flush() override;

    const orvex_wstring& GetName() const override;

    std::int64_t GetPosition() override;

    std::int64_t Read(char* out_buffer, std::int64_t in_count) override;

    // Reopens the name, given in UTF-8 on the file system. An unknown mode throws
    // ProductException "UnrecognizedOpenMode" and leaves the file as it was.
    bool ReOpen(FileOpenMode in_mode) override;

    std::int64_t Seek(std::int64_t in_offset, SeekDirection in_direction) override;

    std::int64_t Write(const char* in_buffer, std::int64_t in_count) override;

protected:
    // Opens the file by name, converted to narrow text in the given encoding, and owns the
    // stream. Throws ProductException "UnrecognizedOpenMode" and "CannotOpenFile" [name,
    // error number].
    StdioFile(const orvex_wstring& in_fileName, FileOpenMode in_mode, EncodingType in_nameEncoding);

    // Wraps a stream; closes it at the end only when in_ownsStream.
    StdioFile(const orvex_wstring& in_fileName, FILE* in_stream, bool in_ownsStream);

    // Null while closed.
    FILE* GetStream() const;

    // Closes the stream if open, unless it is the caller's; the stream becomes null.
    void CloseStream();

private:
    orvex_wstring m_name;

    FILE* m_stream;

    bool m_ownsStream;
};

} // namespace Support
} // namespace Orvex

#endif
