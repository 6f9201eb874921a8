#ifndef ORVEX_SUPPORT_FILESYSTEMUTILS_H
#define ORVEX_SUPPORT_FILESYSTEMUTILS_H

#include "Support/orvex_wstring.h"

namespace Orvex {
namespace Support {

class FileSystemUtils
{
public:
    static const orvex_wstring& GetFileSeparator();

    static bool IsFileSeparator(wchar_t in_char);

    // The directory keeps its trailing separator; a path without one is all directory.
    static void SplitPath(
        const orvex_wstring& in_path,
        orvex_wstring& out_directory,
        orvex_wstring& out_fileName);

    // A dot at index 0 or 1 does not start an extension (".profile", "x.log").
    static void SplitFilenameExt(
        const orvex_wstring& in_fileName,
        orvex_wstring& out_stem,
        orvex_wstring& out_extension);

    // Both return the platform result, 0 on success.
    static int RemoveFile(const orvex_wstring& in_fileName);

    static int RenameFile(const orvex_wstring& in_oldName, const orvex_wstring& in_newName);

private:
    FileSystemUtils() = delete;
};

} // namespace Support
} // namespace Orvex

#endif
