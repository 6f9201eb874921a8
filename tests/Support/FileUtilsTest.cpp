/*
 * Checks the mapping from open modes to C stream mode strings, the permissions of created files,
 * and the splitting, renaming and removing of paths. The pure text functions are driven by tables
 * of inputs and expected parts, while the others work on real files in a TestTempDirectory.
 */
#include "Support/FileSystemUtils.h"
#include "Support/FileUtils.h"
#include "Support/ProductException.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>

using namespace Orvex::Support;
using Orvex::Test::TestTempDirectory;

TEST(FileUtilsTest, ModeStringsOfEveryMode)
{
    // Ordered like the enumeration, whose six values run from 1 to 6. The index is therefore mode
    // - 1, and a new or reordered mode needs a change here.
    const char* const expected[] = { "rt", "wt", "at", "r+t", "w+t", "a+t" };
    for (int mode = OPEN_READ; mode <= OPEN_APPEND_UPDATE; ++mode)
    {
        // Room for the longest string, such as "r+t", and its NUL.
        char modeString[4] = { 0 };
        FileUtils::GetModeString(static_cast<FileOpenMode>(mode), modeString);
        EXPECT_STREQ(expected[mode - 1], modeString) << "mode " << mode;
    }
}

TEST(FileUtilsTest, UnknownModesThrowUnrecognizedOpenMode)
{
    // 0 and 7 lie just outside the valid values 1 to 6. The cast lets them reach the function as a
    // mode anyway.
    for (const int mode : { 0, 7, -1 })
    {
        char modeString[4] = { 0 };
        try
        {
            FileUtils::GetModeString(static_cast<FileOpenMode>(mode), modeString);
            ADD_FAILURE() << "mode " << mode << " was accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("UnrecognizedOpenMode", e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
}

TEST(FileUtilsTest, CreatedFilesAreOwnerOnly)
{
    TestTempDirectory dir;
    // With no umask the file gets exactly the bits that OpenStream asks for. A umask of 077 would
    // make even a request for 0666 come out as 0600 and hide a mistake.
    const mode_t previous = umask(0);
    for (const FileOpenMode mode : { OPEN_WRITE, OPEN_APPEND, OPEN_WRITE_UPDATE, OPEN_APPEND_UPDATE })
    {
        // A new path for each mode, because opening an existing file leaves its permissions as
        // they are.
        const std::string path = dir.File("created" + std::to_string(mode));
        FILE* stream = FileUtils::OpenStream(path, mode);
        ASSERT_NE(nullptr, stream) << "mode " << mode;
        fclose(stream);
        EXPECT_EQ(0600u, TestTempDirectory::PermissionBits(path)) << "mode " << mode;
    }
    // The umask belongs to the whole process, so later tests need the old one back.
    umask(previous);
}

TEST(FileSystemUtilsTest, SplitPath)
{
    struct Case
    {
        const char* path;
        const char* directory;
        const char* fileName;
    };
    // The cut comes after the last separator, which stays with the directory. Text without a
    // separator goes entirely to the directory part and leaves the file name empty, so callers
    // cannot take "x.log" to come back as a name.
    const Case cases[] = {
        { "/var/log/x.log", "/var/log/", "x.log" },
        { "x.log", "x.log", "" },
        { "/x", "/", "x" },
        { "dir/", "dir/", "" },
    };
    for (const Case& c : cases)
    {
        orvex_wstring directory;
        orvex_wstring fileName;
        FileSystemUtils::SplitPath(orvex_wstring(c.path), directory, fileName);
        EXPECT_EQ(c.directory, directory.GetAsUTF8()) << c.path;
        EXPECT_EQ(c.fileName, fileName.GetAsUTF8()) << c.path;
    }
}

TEST(FileSystemUtilsTest, SplitFilenameExt)
{
    struct Case
    {
        const char* fileName;
        const char* stem;
        const char* extension;
    };
    // The cut is at the last dot, so "a.b.c" gives "a.b" and ".c". A dot at index 0 or 1 does not
    // count, which leaves "x.log" whole. The generation names expected of FileHandler follow the
    // same rule.
    const Case cases[] = {
        { "driver.log", "driver", ".log" },
        { "x.log", "x.log", "" },
        { ".profile", ".profile", "" },
        { "a.b.c", "a.b", ".c" },
        { "noext", "noext", "" },
    };
    for (const Case& c : cases)
    {
        orvex_wstring stem;
        orvex_wstring extension;
        FileSystemUtils::SplitFilenameExt(orvex_wstring(c.fileName), stem, extension);
        EXPECT_EQ(c.stem, stem.GetAsUTF8()) << c.fileName;
        EXPECT_EQ(c.extension, extension.GetAsUTF8()) << c.fileName;
    }
}

TEST(FileSystemUtilsTest, SeparatorRemoveAndRename)
{
    EXPECT_EQ("/", FileSystemUtils::GetFileSeparator().GetAsUTF8());
    EXPECT_TRUE(FileSystemUtils::IsFileSeparator(L'/'));
    // A backslash is an ordinary character in a file name here.
    EXPECT_FALSE(FileSystemUtils::IsFileSeparator(L'\\'));

    TestTempDirectory dir;
    TestTempDirectory::WriteFile(dir.File("a"), "data");
    EXPECT_EQ(0, FileSystemUtils::RenameFile(orvex_wstring(dir.File("a")), orvex_wstring(dir.File("b"))));
    EXPECT_FALSE(TestTempDirectory::Exists(dir.File("a")));
    EXPECT_EQ("data", TestTempDirectory::ReadFile(dir.File("b")));
    EXPECT_EQ(0, FileSystemUtils::RemoveFile(orvex_wstring(dir.File("b"))));
    EXPECT_FALSE(TestTempDirectory::Exists(dir.File("b")));
    // The file is already gone, so removing it once more has to report a failure.
    EXPECT_NE(0, FileSystemUtils::RemoveFile(orvex_wstring(dir.File("b"))));
}
