#ifndef ORVEX_SUPPORT_BINARYFILE_H
#define ORVEX_SUPPORT_BINARYFILE_H

#include "Support/IFile.h"

#include <cstdio>

namespace Orvex {
namespace Support {

// A byte file over the platform library's buffered 64-bit streams.
class BinaryFile : public IFile
{
public:
    // Opens the file by name (UTF-8 on the file system) and owns the stream.
    // Throws ProductException "InvalidFileName" for an empty name, "UnrecognizedOpenMode"
    // and "CannotOpenFile" [name, error number].
    BinaryFile(const orvex_wstring& in_fileName, FileOpenMode in_mode);

    // Wraps an open stream, which stays the caller's.
    BinaryFile(const orvex_wstring& in_fileName, FILE* in_stream);

    ~BinaryFile() override;

    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    bool IsOpen() override;

    void Flush() override;

    const orvex_wstring& GetName() const override;

    std::int64_t GetPosition() override;

    std::int64_t Read(char* out_buffer, std::int64_t in_count) override;

    bool ReOpen(FileOpenMode in_mode) override;

    std::int64_t Seek(std::int64_t in_offset, SeekDirection in_direction) override;

    std::int64_t Write(const char* in_buffer, std::int64_t in_count) override;

    virtual void Close();

    // Closes the file, then removes it; failures are ignored.
    virtual void Delete();

protected:
    // Takes ownership of a stream that the subclass opened itself.
    struct OwnedStream
    {
        FILE* m_stream;
    };

    BinaryFile(const orvex_wstring& in_fileName, OwnedStream in_stream);

private:
    orvex_wstring m_name;

    FILE* m_stream;

    bool m_ownsStream;
};

} // namespace Support
} // namespace Orvex

#endif
