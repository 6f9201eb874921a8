/*
 * Gives a test its own directory for as long as the object lives, plus static helpers that write,
 * read and inspect files by path. The helpers work on any path, and the directory's paths are good
 * only until the destructor deletes the whole tree.
 */
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace Orvex::Test {

// A fresh directory under the system's temporary directory, removed with its content.
class TestTempDirectory
{
public:
    TestTempDirectory()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char pattern[] = "/tmp/orvex_test_XXXXXX";
        if (nullptr == mkdtemp(pattern))
        {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = pattern;
    }

    ~TestTempDirectory()
    {
        const std::string command = "rm -rf '" + m_path + "'";
        if (0 != system(command.c_str()))
        {
            // Nothing to do: a leftover directory under /tmp harms no test.
        }
    }

    TestTempDirectory(const TestTempDirectory&) = delete;
    TestTempDirectory& operator=(const TestTempDirectory&) = delete;

    const std::string& Path() const { return m_path; }

    std::string File(const std::string& in_name) const { return m_path + "/" + in_name; }

    static void WriteFile(const std::string& in_path, const std::string& in_content)
    {
        std::ofstream out(in_path, std::ios::binary | std::ios::trunc);
        out << in_content;
    }

    static std::string ReadFile(const std::string& in_path)
    {
        std::ifstream in(in_path, std::ios::binary);
        // A file that can't be opened gives an empty string, just like an empty file.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    static bool Exists(const std::string& in_path)
    {
        struct stat info;
        // lstat looks at the link itself, so a dangling link exists too.
        return 0 == lstat(in_path.c_str(), &info);
    }

    static unsigned PermissionBits(const std::string& in_path)
    {
        struct stat info;
        // 0xFFFF lies outside the 0777 mask, so a failed stat can't pass for real permissions.
        return (0 == stat(in_path.c_str(), &info)) ? (info.st_mode & 0777) : 0xFFFF;
    }

private:
    std::string m_path;
};

} // namespace Orvex::Test
