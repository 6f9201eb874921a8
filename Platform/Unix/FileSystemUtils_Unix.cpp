/*
 * Splits paths and file names and removes or renames files, with / as the only separator. The file
 * operations convert names to UTF-8 and hand back the C library's result, which is 0 on success.
 */
#include "Support/FileSystemUtils.h"

#include <cstdio>

using namespace Orvex::Support;

namespace
{
    const orvex_wstring& Separator()
    {
        static const orvex_wstring s_separator("/");
        return s_separator;
    }

    std::string ToUtf8(const orvex_wstring& in_text)
    {
        return in_text.GetAsAnsiString(ENC_UTF_8);
    }
}

const orvex_wstring& FileSystemUtils::GetFileSeparator()
{
    return Separator();
}

bool FileSystemUtils::IsFileSeparator(wchar_t in_char)
{
    return L'/' == in_char;
}

// The separator stays with the directory: /tmp/a.log gives /tmp/ and a.log. Without one, the whole
// text goes to out_directory. The input must not be the object passed as out_directory, which is
// written before the name is cut.
void FileSystemUtils::SplitPath(
    const orvex_wstring& in_path,
    orvex_wstring& out_directory,
    orvex_wstring& out_fileName)
{
    const int index = in_path.FindLast(Separator());
    if (-1 == index)
    {
        out_directory = in_path;
        out_fileName = orvex_wstring("");
        return;
    }
    out_directory = in_path.Substr(0, index + 1);
    out_fileName = in_path.Substr(index + 1);
}

// The extension keeps its dot: ab.log has it at index 2 and gives ab and .log. A dot at index 0 or
// 1 leaves the name whole.
void FileSystemUtils::SplitFilenameExt(
    const orvex_wstring& in_fileName,
    orvex_wstring& out_stem,
    orvex_wstring& out_extension)
{
    const int index = in_fileName.FindLast(orvex_wstring("."));
    if ((-1 == index) || (index < 2))
    {
        out_stem = in_fileName;
        out_extension = orvex_wstring("");
        return;
    }
    out_stem = in_fileName.Substr(0, index);
    out_extension = in_fileName.Substr(index);
}

int FileSystemUtils::RemoveFile(const orvex_wstring& in_fileName)
{
    return remove(ToUtf8(in_fileName).c_str());
}

int FileSystemUtils::RenameFile(const orvex_wstring& in_oldName, const orvex_wstring& in_newName)
{
    return rename(ToUtf8(in_oldName).c_str(), ToUtf8(in_newName).c_str());
}
