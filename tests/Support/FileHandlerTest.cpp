/*
 * Tests how FileHandler parses its size and count settings, appends lines, rotates full files into
 * numbered generations and reports a file it cannot open. Lines go in through a small variadic
 * helper, and the resulting files are read back from a TestTempDirectory. The global allocation
 * functions are replaced for the whole test program, so that a test can make allocations overwrite
 * errno and prove that error numbers are saved in time. The replacement acts like the ordinary one
 * until an ErrnoClobbering object switches the effect on.
 */
#include "Support/FileHandler.h"
#include "Support/InvalidArgumentException.h"
#include "Support/ProductException.h"
#include "Support/TestTempDirectory.h"
#include "Support/TextFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <cstdarg>
#include <string>
#include <vector>

using namespace Orvex::Support;
using Orvex::Test::TestTempDirectory;

namespace
{
    // While set, every allocation leaves EDOM in errno, as a library call
    // between a failed open and the reading of its error number may do.
    std::atomic<bool> s_allocationsClobberErrno{false};

    // Turns the effect on for its own lifetime, so it ends even when an assertion returns early or
    // an exception leaves the scope. Objects must not be nested: the inner destructor would switch
    // the effect off for the outer one too.
    class ErrnoClobbering
    {
    public:
        ErrnoClobbering() { s_allocationsClobberErrno = true; }
        ~ErrnoClobbering() { s_allocationsClobberErrno = false; }
    };
}

// Serves the whole program, so it must keep the contract of the standard function: a distinct
// non-null pointer even for zero bytes, hence the size of 1, and std::bad_alloc on failure. The
// array form reaches it by default.
void* operator new(std::size_t in_size)
{
    if (s_allocationsClobberErrno)
    {
        errno = EDOM;
    }
    if (void* memory = std::malloc((0 == in_size) ? 1 : in_size))
    {
        return memory;
    }
    throw std::bad_alloc();
}

// Memory comes from malloc above, so both this form and the sized one below must hand it to free.
// Replacing new alone would leave that pairing to the library.
void operator delete(void* in_memory) noexcept
{
    std::free(in_memory);
}

void operator delete(void* in_memory, std::size_t) noexcept
{
    std::free(in_memory);
}

namespace
{
    // WriteFormattedLine takes a va_list, which a test cannot build in place, so this wrapper
    // collects the arguments for it.
    void WriteLine(FileHandler& io_handler, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        io_handler.WriteFormattedLine(in_format, args);
        va_end(args);
    }
}

TEST(FileHandlerTest, SizeTexts)
{
    struct Case
    {
        const char* text;
        std::uint32_t bytes;
    };
    // A value that no valid text in the table yields, so a fallback to the default cannot be taken
    // for a parsed size.
    const std::uint32_t DEFAULT = 777;
    // Units are powers of 1024 in either case, with blanks allowed around the number and before
    // the unit: "1.5k" is 1.5 * 1024 = 1536. "8G" would be 8589934592 and is held at the 32-bit
    // maximum, 4294967295. "0.5" is cut to 0, which is a valid size and not a reason to take the
    // default.
    const Case cases[] = {
        { "10MB", 10485760 }, { "10 mb", 10485760 }, { "10M", 10485760 }, { "10485760", 10485760 },
        { "1.5k", 1536 }, { "2GB", 2147483648u }, { "8G", 4294967295u }, { "0", 0 }, { "0.5", 0 },
        { "100b", 100 }, { " 64K \t", 65536 },
        { "abc", DEFAULT }, { "-5K", DEFAULT }, { "KB", DEFAULT }, { "", DEFAULT }, { "b", DEFAULT },
        { "  ", DEFAULT }, { "nan", DEFAULT },
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.bytes, FileHandler::ConvertStringToMaxFileSize(c.text, DEFAULT)) << "'" << c.text << "'";
    }
}

TEST(FileHandlerTest, CountTexts)
{
    EXPECT_EQ(3u, FileHandler::ConvertStringToMaxFileCount("3", 50));
    // Unlike a size, a count of zero is replaced by the default, as is text that holds no positive
    // number.
    EXPECT_EQ(50u, FileHandler::ConvertStringToMaxFileCount("0", 50));
    EXPECT_EQ(50u, FileHandler::ConvertStringToMaxFileCount("many", 50));
    EXPECT_EQ(50u, FileHandler::ConvertStringToMaxFileCount("", 50));
    EXPECT_EQ(50u, FileHandler::ConvertStringToMaxFileCount("-2", 50));
}

TEST(FileHandlerTest, ZeroCountIsAnInvalidArgument)
{
    // The constructor does not correct a zero count, it throws. A caller has to turn it into a
    // usable count first.
    EXPECT_THROW(FileHandler(orvex_wstring("x.log"), 100, 0), InvalidArgumentException);
}

TEST(FileHandlerTest, RotationKeepsTheNewestGenerations)
{
    TestTempDirectory dir;
    const std::string path = dir.File("a_driver.log");
    // Three is the total number of files, the live one included, so two numbered generations can
    // exist. After the third line "first-line" has moved through .1 and .2 and is dropped.
    FileHandler handler(orvex_wstring(path), 10, 3);
    ASSERT_TRUE(handler.CanWrite());
    for (const char* text : { "first-line", "second-line", "third-line", "fourth" })
    {
        WriteLine(handler, "%s", text);
    }
    // Each line of 11 bytes or more reaches the limit and rotates after it was written.
    EXPECT_EQ("fourth\n", TestTempDirectory::ReadFile(path));
    // "fourth" takes 7 bytes with its line end, below the limit of 10, so it stays in the live
    // file and the three earlier lines are not shifted again.
    EXPECT_EQ("third-line\n", TestTempDirectory::ReadFile(dir.File("a_driver.1.log")));
    EXPECT_EQ("second-line\n", TestTempDirectory::ReadFile(dir.File("a_driver.2.log")));
    EXPECT_FALSE(TestTempDirectory::Exists(dir.File("a_driver.3.log")));
    // The mask keeps the bits of group and others, which must all be off.
    EXPECT_EQ(0u, TestTempDirectory::PermissionBits(path) & 077u);
}

TEST(FileHandlerTest, GenerationNamesWithoutAnExtension)
{
    struct Case
    {
        const char* name;
        const char* firstGeneration;
    };
    // A stem of one character or none is not split from its extension, so the number goes at the
    // end. Compare "a_driver.log", which becomes "a_driver.1.log".
    const Case cases[] = { { "x.log", "x.log.1" }, { ".log", ".log.1" }, { "plain", "plain.1" } };
    for (const Case& c : cases)
    {
        TestTempDirectory dir;
        // With a limit of one byte the single line of 5 bytes rotates at once, leaving an empty
        // live file behind.
        FileHandler handler(orvex_wstring(dir.File(c.name)), 1, 2);
        WriteLine(handler, "line");
        EXPECT_EQ("line\n", TestTempDirectory::ReadFile(dir.File(c.firstGeneration))) << c.name;
        EXPECT_EQ("", TestTempDirectory::ReadFile(dir.File(c.name))) << c.name;
    }
}

TEST(FileHandlerTest, SingleGenerationStartsAgainEmptyAndZeroSizeNeverRotates)
{
    TestTempDirectory dir;
    // With a count of 1 there is no generation to move the old text to, so passing the limit of 4
    // bytes discards the line just written.
    FileHandler single(orvex_wstring(dir.File("one.log")), 4, 1);
    WriteLine(single, "12345");
    EXPECT_EQ("", TestTempDirectory::ReadFile(dir.File("one.log")));

    // A size of 0 means no limit, so the lines pile up in one file and no numbered file appears.
    FileHandler unlimited(orvex_wstring(dir.File("all.log")), 0, 3);
    for (int i = 0; i < 3; ++i)
    {
        WriteLine(unlimited, "line %d", i);
    }
    EXPECT_EQ("line 0\nline 1\nline 2\n", TestTempDirectory::ReadFile(dir.File("all.log")));
    EXPECT_FALSE(TestTempDirectory::Exists(dir.File("all.1.log")));
}

TEST(FileHandlerTest, AppendsToAnExistingFileAndSwitchesPath)
{
    TestTempDirectory dir;
    TestTempDirectory::WriteFile(dir.File("old.log"), "kept\n");
    // The size of 0 keeps rotation out of the way, so what the two files hold depends on appending
    // and on the path switch alone.
    FileHandler handler(orvex_wstring(dir.File("old.log")), 0, 2);
    WriteLine(handler, "appended");
    handler.SetFilepath(orvex_wstring(dir.File("new.log")));
    WriteLine(handler, "moved");
    EXPECT_EQ("kept\nappended\n", TestTempDirectory::ReadFile(dir.File("old.log")));
    EXPECT_EQ("moved\n", TestTempDirectory::ReadFile(dir.File("new.log")));
}

TEST(FileHandlerTest, UnwritableDirectoryCannotWrite)
{
    TestTempDirectory dir;
    const std::string path = dir.File("missing/x.log");
    // The constructor does not throw when the file cannot be opened. The failure shows in CanWrite
    // and IsOpen, and becomes an exception at the first write.
    FileHandler handler(orvex_wstring(path), 0, 2);
    EXPECT_FALSE(handler.CanWrite());
    EXPECT_FALSE(handler.IsOpen());
    try
    {
        WriteLine(handler, "lost");
        FAIL() << "a write without a file succeeded";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotOpenFile", e.GetMessageKeyOrText().GetAsUTF8());
        // Stops here if there are no parameters, because the next line reads the first one, the
        // path.
        ASSERT_FALSE(e.GetMessageParams().empty());
        EXPECT_EQ(path, e.GetMessageParams()[0].GetAsUTF8());
    }
}

// The error number in "CannotOpenFile" is that of the failed open, whatever
// the system calls after it leave in errno.
TEST(FileHandlerTest, CannotOpenFileCarriesTheErrorOfTheOpen)
{
    TestTempDirectory dir;
    struct Case
    {
        std::string m_path;
        int m_error;
    };
    // Two different causes: a parent directory that does not exist, and a path that is itself a
    // directory and so cannot be opened for writing. Neither error equals EDOM, so a number read
    // too late shows as a mismatch.
    const Case cases[] = {{dir.File("missing/x.log"), ENOENT}, {dir.Path(), EISDIR}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_path);
        FileHandler handler(orvex_wstring(c.m_path), 0, 1);
        const orvex_wstring name(c.m_path);
        // Comes after the handler and the name are built, so their construction is not affected.
        // From here to the end of the loop body each allocation through operator new overwrites
        // errno, in both try blocks.
        ErrnoClobbering clobbering;
        EXPECT_FALSE(handler.CanWrite());
        try
        {
            WriteLine(handler, "lost");
            FAIL() << "a write without a file succeeded";
        }
        catch (const ErrorException& e)
        {
            ASSERT_EQ(2U, e.GetMessageParams().size());
            // The second parameter is the error number as decimal text.
            EXPECT_EQ(std::to_string(c.m_error), e.GetMessageParams()[1].GetAsUTF8());
        }
        try
        {
            // Opens the same path directly, because TextFile must save the error number just as
            // the handler does.
            TextFile file(name, OPEN_APPEND);
            FAIL() << "the open succeeded";
        }
        catch (const ErrorException& e)
        {
            ASSERT_EQ(2U, e.GetMessageParams().size());
            EXPECT_EQ(std::to_string(c.m_error), e.GetMessageParams()[1].GetAsUTF8());
        }
    }
}
