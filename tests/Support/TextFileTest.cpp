/*
 * Runs TextFile on real files in a temporary directory and compares return values, positions and
 * sizes with what is on disk. Content is planted and read back through TestTempDirectory's own
 * streams, so an error in TextFile's reading can't hide one in its writing. Two small helpers
 * collect all lines of a text and pass variable arguments on.
 */
#include "Support/TextFile.h"
#include "Support/ProductException.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

using namespace Orvex::Support;
using Orvex::Test::TestTempDirectory;

namespace
{
    std::vector<std::string> ReadAllLines(const std::string& in_content)
    {
        TestTempDirectory dir;
        const std::string path = dir.File("lines.txt");
        TestTempDirectory::WriteFile(path, in_content);
        TextFile file(orvex_wstring(path), OPEN_READ);
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadLine(line))
        {
            lines.push_back(line);
        }
        // The failing call at the end must also empty the string, not leave the last line in it.
        EXPECT_TRUE(line.empty());
        return lines;
    }

    // WriteFormattedString takes a va_list, so a variadic function is needed to build one.
    int WriteFormatted(TextFile& io_file, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        const int result = io_file.WriteFormattedString(in_format, args);
        va_end(args);
        return result;
    }
}

TEST(TextFileTest, ReadLineCases)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::vector<std::string> lines;
    };
    // Only "\n" ends a line, and a last line without one still counts. 0xFF is tried because as a
    // signed char it is -1, the usual value of EOF. The NUL case gives its length, 3, since a
    // plain literal would stop at the NUL.
    const std::vector<Case> cases = {
        { "carriage return kept", "a\r\nb", { "a\r", "b" } },
        { "only a newline", "\n", { "" } },
        { "empty file", "", {} },
        { "0xFF is data", std::string("x\xFFy\n"), { std::string("x\xFFy") } },
        { "NUL is data", std::string("p\0q", 3), { std::string("p\0q", 3) } },
        { "empty lines inside", "a\n\nb\n", { "a", "", "b" } },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.lines, ReadAllLines(c.content)) << c.name;
    }
}

TEST(TextFileTest, WriteFormsAndSize)
{
    TestTempDirectory dir;
    const std::string path = dir.File("out.txt");
    {
        TextFile file(orvex_wstring(path), OPEN_WRITE);
        EXPECT_EQ(3, file.WriteString("abc"));
        EXPECT_EQ(2, file.WriteString("xyz", 2u));
        EXPECT_EQ(1, file.WriteString(std::string("-")));
        file.WriteLine();
        file.WriteLine(orvex_wstring("wide"));
        EXPECT_EQ(10, WriteFormatted(file, "%d-%s", 42, "percent"));
        file.WriteLine(std::string(""));
        file.Flush();
        // 6 for "abcxy-", 1 for its newline, 5 for "wide" with newline, 10 for "42-percent" and 1
        // for the last newline make 23.
        EXPECT_EQ(23u, file.GetSize());
    }
    EXPECT_EQ("abcxy-\nwide\n42-percent\n", TestTempDirectory::ReadFile(path));
}

TEST(TextFileTest, TruncateKeepsPositionAndTruncateAtCurrentCuts)
{
    TestTempDirectory dir;
    const std::string path = dir.File("trunc.txt");
    TextFile file(orvex_wstring(path), OPEN_WRITE_UPDATE);
    file.WriteString("0123456789");
    EXPECT_EQ(4, file.Seek(4, IFile::SEEK_FROM_START));
    EXPECT_EQ(0, file.TruncateAtCurrent());
    // No Flush comes before this, so the cut itself must leave the first four written bytes on
    // disk.
    EXPECT_EQ("0123", TestTempDirectory::ReadFile(path));
    EXPECT_EQ(0, file.Truncate());
    // Truncate empties the file but doesn't rewind: the position stays at 4, beyond the new end.
    EXPECT_EQ(4, file.GetPosition());
    EXPECT_EQ(0u, file.GetSize());
}

TEST(TextFileTest, LockAndUnlockWholeFile)
{
    TestTempDirectory dir;
    const std::string path = dir.File("lock.txt");
    TextFile writer(orvex_wstring(path), OPEN_WRITE);
    EXPECT_EQ(0, writer.LockFile());
    EXPECT_EQ(0, writer.UnlockFile());

    // The writer is still open here, with its lock already given back.
    TextFile reader(orvex_wstring(path), OPEN_READ);
    EXPECT_EQ(0, reader.LockFile());
    // The destructor releases a lock that is still held.
}

TEST(TextFileTest, OpenFailuresAndSizeOfMissingFile)
{
    TestTempDirectory dir;
    try
    {
        TextFile file(orvex_wstring(""), OPEN_READ);
        FAIL() << "an empty name was opened";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotOpenFile", e.GetMessageKeyOrText().GetAsUTF8());
    }
    try
    {
        TextFile file(orvex_wstring(dir.File("x")), static_cast<FileOpenMode>(0));
        FAIL() << "mode 0 was accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("UnrecognizedOpenMode", e.GetMessageKeyOrText().GetAsUTF8());
    }
    // The mode has to be rejected before anything is created on disk.
    EXPECT_FALSE(TestTempDirectory::Exists(dir.File("x")));

    const std::string path = dir.File("removed.txt");
    TextFile file(orvex_wstring(path), OPEN_WRITE);
    // On POSIX the open handle outlives the removed name. The size of a path that is gone must
    // come back as 0, without an exception.
    ASSERT_EQ(0, remove(path.c_str()));
    EXPECT_EQ(0u, file.GetSize());
}
