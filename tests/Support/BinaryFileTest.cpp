/*
 * Runs BinaryFile against real files in temporary directories, from opening and seeking to
 * reopening, deleting and wrapping a stream opened elsewhere. Errors surface in two ways: a bad
 * name, a missing file or an unknown mode throws with a message key, while a bad seek returns -1
 * and a reopen that finds no file returns false. The directory is declared before the file object
 * in the tests that need one, so the file object is destroyed first.
 */
#include "Support/BinaryFile.h"
#include "Support/ProductException.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace Orvex::Support;
using Orvex::Test::TestTempDirectory;

TEST(BinaryFileTest, EmptyNameThrowsInvalidFileName)
{
    try
    {
        BinaryFile file(orvex_wstring(""), OPEN_WRITE);
        FAIL() << "an empty name was accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("InvalidFileName", e.GetMessageKeyOrText().GetAsUTF8());
    }
}

TEST(BinaryFileTest, MissingFileThrowsCannotOpenFileWithNameAndErrorNumber)
{
    TestTempDirectory dir;
    const std::string path = dir.File("missing.bin");
    try
    {
        BinaryFile file(orvex_wstring(path), OPEN_READ);
        FAIL() << "a missing file was opened";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotOpenFile", e.GetMessageKeyOrText().GetAsUTF8());
        ASSERT_EQ(2u, e.GetMessageParams().size());
        EXPECT_EQ(path, e.GetMessageParams()[0].GetAsUTF8());
        // The second parameter is errno written as decimal text.
        EXPECT_EQ(std::to_string(ENOENT), e.GetMessageParams()[1].GetAsUTF8());
    }
}

TEST(BinaryFileTest, SeekDirectionsAndPositions)
{
    TestTempDirectory dir;
    BinaryFile file(orvex_wstring(dir.File("seek.bin")), OPEN_WRITE_UPDATE);
    const std::string data(20, 'x');
    ASSERT_EQ(20, file.Write(data.data(), 20));

    EXPECT_EQ(10, file.Seek(10, IFile::SEEK_FROM_START));
    EXPECT_EQ(15, file.Seek(5, IFile::SEEK_FORWARD));
    // The backward distance is given as a positive number and subtracted: 15 - 3 = 12.
    EXPECT_EQ(12, file.Seek(3, IFile::SEEK_BACKWARD));
    // An unknown direction fails without moving, so the position is still 12 afterwards.
    EXPECT_EQ(-1, file.Seek(4, static_cast<IFile::SeekDirection>(9)));
    EXPECT_EQ(12, file.GetPosition());
    // The offset from the end is signed: 20 - 2 = 18.
    EXPECT_EQ(18, file.Seek(-2, IFile::SEEK_FROM_END));
    EXPECT_EQ(-1, file.Seek(-5, IFile::SEEK_FROM_START));
}

TEST(BinaryFileTest, WriteReadReOpenAndClose)
{
    TestTempDirectory dir;
    const std::string path = dir.File("data.bin");
    {
        BinaryFile file(orvex_wstring(path), OPEN_WRITE);
        // The zero byte and 0xFF would be cut short or changed by code that treats the data as
        // text.
        const char bytes[] = { 'a', '\0', '\xFF', 'b' };
        EXPECT_EQ(4, file.Write(bytes, 4));
        EXPECT_EQ(path, file.GetName().GetAsUTF8());

        // Reopening starts again at the beginning, and the bytes written before must have reached
        // the file by then.
        ASSERT_TRUE(file.ReOpen(OPEN_READ));
        char buffer[8] = { 0 };
        // Asking for 8 bytes gives the 4 there are; the next read returns 0 at the end of the
        // file.
        EXPECT_EQ(4, file.Read(buffer, sizeof(buffer)));
        EXPECT_EQ(std::string(bytes, 4), std::string(buffer, 4));
        EXPECT_EQ(0, file.Read(buffer, sizeof(buffer)));

        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    // Destroying a binary file never removes it.
    EXPECT_TRUE(TestTempDirectory::Exists(path));
}

TEST(BinaryFileTest, FailedReOpenClosesTheFile)
{
    TestTempDirectory dir;
    const std::string path = dir.File("gone.bin");
    BinaryFile file(orvex_wstring(path), OPEN_WRITE);
    TestTempDirectory::WriteFile(path, "");
    // The name is removed while the file is still open, so reopening by name finds nothing.
    ASSERT_EQ(0, remove(path.c_str()));
    EXPECT_FALSE(file.ReOpen(OPEN_READ));
    EXPECT_FALSE(file.IsOpen());
}

TEST(BinaryFileTest, ReOpenWithUnknownModeThrowsAndKeepsTheFileOpen)
{
    TestTempDirectory dir;
    const std::string path = dir.File("keep.bin");
    BinaryFile file(orvex_wstring(path), OPEN_WRITE);
    try
    {
        // The mode is checked before the current stream is given up, which is why the write below
        // still works.
        file.ReOpen(static_cast<FileOpenMode>(7));
        ADD_FAILURE() << "mode 7 was accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("UnrecognizedOpenMode", e.GetMessageKeyOrText().GetAsUTF8());
    }
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(3, file.Write("abc", 3));
}

TEST(BinaryFileTest, DeleteRemovesTheFile)
{
    TestTempDirectory dir;
    const std::string path = dir.File("delete.bin");
    BinaryFile file(orvex_wstring(path), OPEN_WRITE);
    file.Delete();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(TestTempDirectory::Exists(path));
}

TEST(BinaryFileTest, HandedInStreamIsNotClosed)
{
    TestTempDirectory dir;
    FILE* stream = fopen(dir.File("wrapped.bin").c_str(), "w+");
    ASSERT_NE(nullptr, stream);
    {
        BinaryFile file(orvex_wstring("wrapped"), stream);
        EXPECT_EQ(3, file.Write("abc", 3));
    }
    // Seeking and reading back would fail if the wrapper had closed the stream; closing it remains
    // the caller's job.
    EXPECT_EQ(0, fseek(stream, 0, SEEK_SET));
    EXPECT_EQ('a', fgetc(stream));
    fclose(stream);
}
