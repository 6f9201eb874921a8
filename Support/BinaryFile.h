#ifndef ORVEX_SUPPORT_BINARYFILE_H
#define ORVEX_SUPPORT_BINARYFILE_H

#include "Support/StdioFile.h"

namespace Orvex {
namespace Support {

// A byte file over the platform library's buffered 64-bit streams.
class BinaryFile : public StdioFile
{
public:
    // Opens the file by name (UTF-8 on the file system) and owns the stream.
    // Throws ProductException "InvalidFileName" for an empty name, "UnrecognizedOpenMode"
    // and "CannotOpenFile" [name, error number].
    BinaryFile(const orvex_wstring& in_fileName, FileOpenMode in_mode);

    // Wraps an open stream, which stays the caller's.
    BinaryFile(const orvex_wstring& in_fileName, FILE* in_stream);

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
};

} // namespace Support
} // namespace Orvex

#endif
