#ifndef ORVEX_SUPPORT_SWAPFILE_H
#define ORVEX_SUPPORT_SWAPFILE_H

#include "Support/BinaryFile.h"

namespace Orvex {
namespace Support {

// A scratch file with a unique generated name ("swp", process id, counter, ".tmp"),
// which exists on disk exactly as long as the object.
class SwapFile : public BinaryFile
{
public:
    // Creates a new file in the directory, readable and writable by the owner only.
    // Throws ErrorException "CannotGenerateTempFileName" when more than 100 candidate
    // names are taken.
    explicit SwapFile(const orvex_wstring& in_directory);

    SwapFile();

    ~SwapFile() override;

    // Empties the file; throws ErrorException "CannotClearFile" when that fails.
    virtual void Clear();

private:
    struct CreatedFile
    {
        orvex_wstring m_name;
        FILE* m_stream;
    };

    SwapFile(CreatedFile in_file);

    // Creates the file exclusively, so a name that already exists, or a link planted
    // under it, is counted as taken and never opened.
    static CreatedFile CreateSwapFile(const orvex_wstring& in_directory);
};

} // namespace Support
} // namespace Orvex

#endif
