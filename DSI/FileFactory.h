#pragma once

#include "Support/AutoPtr.h"
#include "Support/FileOpenMode.h"
#include "Support/IFile.h"

namespace Orvex::DSI {

// Makes the file of a long-data cache: in memory under memory strategy 1, otherwise a
// swap file in the SWAPFILEPATH directory that is removed from disk with the object.
class FileFactory
{
public:
    static constexpr std::size_t MEMORY_FILE_BLOCK_SIZE = 16384;

    // Neither argument is used: the memory strategy alone decides.
    static Support::AutoPtr<Support::IFile> Create(const Support::orvex_wstring& name, Support::FileOpenMode mode);

    // The swap directory: the SWAPFILEPATH setting, or the working directory when it is empty.
    static Support::orvex_wstring GetSwapDirectory();
};

} // namespace Orvex::DSI
