/*
 * Runs BinaryFile, TextFile, SwapFile and FileSystemUtils against real files in a
 * TestTempDirectory and compares results with what is on disk. Many tests open a file inside an
 * inner scope, let its destructor run, and then read the bytes back through TestTempDirectory or a
 * second object. Lock tests need a second process, so a forked helper probes the file from
 * outside. Some tests change process-wide state such as the locale or the working directory and
 * put it back at the end, since the tests that follow share it.
 */
#include "Support/BinaryFile.h"
#include "Support/ErrorException.h"
#include "Support/FileSystemUtils.h"
#include "Support/SwapFile.h"
#include "Support/TestTempDirectory.h"
#include "Support/TextFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <clocale>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace Orvex::Support;
using Orvex::Test::TestTempDirectory;

namespace
{
    // Asks a second process whether it could take a lock of the given type on the whole
    // file without waiting; record locks never conflict within one process.
    bool OtherProcessCanLock(const std::string& in_path, short in_type)
    {
        // A forked child does not inherit the record locks of its parent, so it meets them as any
        // foreign process would.
        const pid_t child = fork();
        if (0 == child)
        {
            // A write lock needs a descriptor open for writing and a read lock one open for
            // reading. With the wrong mode fcntl would fail with EBADF, which would look like a
            // refused lock.
            const int fd = open(in_path.c_str(), (F_WRLCK == in_type) ? O_WRONLY : O_RDONLY);
            struct flock lock = {};
            lock.l_type = in_type;
            // The start and length stay zero from the initialiser. A zero length reaches to the
            // end of the file however far it grows, so the whole file is covered.
            lock.l_whence = SEEK_SET;
            // Leaves through _exit so that the child neither runs the exit handlers nor flushes
            // stdio buffers copied from the test process. A lock it did get ends with it. A failed
            // open also counts as "cannot lock".
            _exit((fd >= 0) && (0 == fcntl(fd, F_SETLK, &lock)) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && (0 == WEXITSTATUS(status));
    }
}

// Walks one file through the open modes, each block starting from the bytes the block before it
// left: nothing, "abc", "abcde", "aXcde", and empty again.
TEST(FileBehaviourTest, OpenModesCreateEmptyKeepAndAppend)
{
    TestTempDirectory dir;
    const std::string path = dir.File("modes.bin");

    // The path does not exist yet, and read-update does not create it, so the constructor has to
    // throw.
    EXPECT_THROW({ BinaryFile missing(orvex_wstring(path), OPEN_READ_UPDATE); }, ErrorException);

    {
        BinaryFile file(orvex_wstring(path), OPEN_APPEND);
        EXPECT_EQ(3, file.Write("abc", 3));
    }
    {
        // Appending writes at the end whatever the position.
        BinaryFile file(orvex_wstring(path), OPEN_APPEND_UPDATE);
        EXPECT_EQ(0, file.Seek(0, IFile::SEEK_FROM_START));
        char buffer[3];
        EXPECT_EQ(3, file.Read(buffer, 3));
        EXPECT_EQ("abc", std::string(buffer, 3));
        // Moves back to the start so that "de" would overwrite "ab" if the position counted. The
        // expected "abcde" shows that it does not.
        EXPECT_EQ(0, file.Seek(0, IFile::SEEK_FROM_START));
        EXPECT_EQ(2, file.Write("de", 2));
    }
    EXPECT_EQ("abcde", TestTempDirectory::ReadFile(path));
    {
        BinaryFile file(orvex_wstring(path), OPEN_READ_UPDATE);
        EXPECT_EQ(1, file.Seek(1, IFile::SEEK_FROM_START));
        EXPECT_EQ(1, file.Write("X", 1));
    }
    EXPECT_EQ("aXcde", TestTempDirectory::ReadFile(path));
    {
        BinaryFile file(orvex_wstring(path), OPEN_WRITE_UPDATE);
        // Nothing has been written through this object, so an end position of 0 shows that opening
        // in write-update mode dropped the old five bytes.
        EXPECT_EQ(0, file.Seek(0, IFile::SEEK_FROM_END));
    }
    EXPECT_EQ("", TestTempDirectory::ReadFile(path));
}

TEST(FileBehaviourTest, PositionsBeyondFourGibibytes)
{
    TestTempDirectory dir;
    const std::string path = dir.File("large.bin");
    // This is 5368709127, above 2^32 = 4294967296, so a position cut to 32 bits anywhere on the
    // way would show up. One byte is written after a long gap, which file systems with sparse
    // files need not store.
    const std::int64_t far = (std::int64_t(5) << 30) + 7;
    {
        TextFile file(orvex_wstring(path), OPEN_WRITE_UPDATE);
        ASSERT_EQ(far, file.Seek(far, IFile::SEEK_FROM_START));
        ASSERT_EQ(1, file.Write("z", 1));
        EXPECT_EQ(far + 1, file.GetPosition());
        // Backward offsets count from the current position: far + 1 less 4 gives far - 3.
        EXPECT_EQ(far - 3, file.Seek(4, IFile::SEEK_BACKWARD));
        EXPECT_EQ(far + 1, file.Seek(0, IFile::SEEK_FROM_END));
        // Pushes the written byte out before the size is asked for. That size is far + 1 =
        // 5368709128, of which the low 32 bits are 1073741832.
        file.Flush();
        // Only the low 32 bits of the size are reported.
        EXPECT_EQ(static_cast<std::uint32_t>(far + 1), file.GetSize());
        // The file is far + 1 bytes long, so cutting it here drops its last two bytes. The
        // reopened file below must then end at far - 1.
        EXPECT_EQ(far - 1, file.Seek(far - 1, IFile::SEEK_FROM_START));
        EXPECT_EQ(0, file.TruncateAtCurrent());
    }
    TextFile file(orvex_wstring(path), OPEN_READ);
    EXPECT_EQ(far - 1, file.Seek(0, IFile::SEEK_FROM_END));
}

TEST(FileBehaviourTest, ReadLineKeepsLongLinesNulBytesAndTheUnterminatedLastLine)
{
    TestTempDirectory dir;
    const std::string path = dir.File("long.txt");
    const std::string longLine(100000, 'q');
    // The explicit length of 5 is needed because construction from a plain C string would stop at
    // the NUL. The two bytes after the "b" are one UTF-8 character.
    const std::string withNul("a\0b\xC3\xA9", 5);
    TestTempDirectory::WriteFile(path, longLine + "\n" + withNul + "\n\n\r\nlast");
    TextFile file(orvex_wstring(path), OPEN_READ);
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(longLine, line);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(withNul, line);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ("", line);
    ASSERT_TRUE(file.ReadLine(line));
    // Just the "\n" is taken off a line. A carriage return before it stays as data.
    EXPECT_EQ("\r", line);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ("last", line);
    // At the end of the file the call returns false and also empties the string, so the caller
    // does not keep the last line by mistake.
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ("", line);
}

TEST(FileBehaviourTest, WriteFormsAndWideLines)
{
    TestTempDirectory dir;
    const std::string path = dir.File("write.txt");
    {
        TextFile file(orvex_wstring(path), OPEN_WRITE);
        // The count limits the text to "abc" and no line end is added, so the next line continues
        // on the same row of the file.
        EXPECT_EQ(3, file.WriteString("abcdef", 3));
        file.WriteLine(std::string("d\0e", 3));
        file.WriteLine(orvex_wstring("wide"));
        file.WriteLine("nts");
        file.WriteLine();
    }
    // The 17 bytes are "abc", "d\0e\n", "wide\n", "nts\n" and "\n", that is 3 + 4 + 5 + 4 + 1. The
    // length must be given for the NUL to be compared.
    EXPECT_EQ(std::string("abcd\0e\nwide\nnts\n\n", 17), TestTempDirectory::ReadFile(path));
}

TEST(FileBehaviourTest, LockKindFollowsTheModeAndHoldsAgainstOtherProcesses)
{
    TestTempDirectory dir;
    const std::string path = dir.File("lock.txt");
    {
        TextFile writer(orvex_wstring(path), OPEN_APPEND);
        ASSERT_EQ(0, writer.LockFile());
        // A file opened for writing takes an exclusive lock, so even a shared lock is refused to
        // the other process.
        EXPECT_FALSE(OtherProcessCanLock(path, F_RDLCK));
        EXPECT_EQ(0, writer.UnlockFile());
        EXPECT_TRUE(OtherProcessCanLock(path, F_WRLCK));
        // Locked a second time and left locked on purpose, so that the end of the scope has
        // something to release.
        ASSERT_EQ(0, writer.LockFile());
    }
    // The destructor released the lock it still held.
    EXPECT_TRUE(OtherProcessCanLock(path, F_WRLCK));

    TextFile reader(orvex_wstring(path), OPEN_READ);
    ASSERT_EQ(0, reader.LockFile());
    // A file opened for reading takes a shared lock: other readers get in, a writer does not.
    EXPECT_TRUE(OtherProcessCanLock(path, F_RDLCK));
    EXPECT_FALSE(OtherProcessCanLock(path, F_WRLCK));
}

TEST(FileBehaviourTest, SwapFileClearKeepsWorkingOnAFileRemovedFromDisk)
{
    TestTempDirectory dir;
    SwapFile file(orvex_wstring(dir.Path()));
    const std::string name = file.GetName().GetAsUTF8();
    ASSERT_EQ(8, file.Write("rowsrows", 8));
    // On POSIX the data of an unlinked file lives on as long as a descriptor is open, so the swap
    // file can go on using it without a name.
    ASSERT_EQ(0, unlink(name.c_str()));
    file.Clear();
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(0, file.GetPosition());
    EXPECT_EQ(4, file.Write("more", 4));
    EXPECT_EQ(0, file.Seek(0, IFile::SEEK_FROM_START));
    char buffer[8];
    // Asks for 8 bytes and gets 4: the earlier "rowsrows" is gone and the read stops at the new
    // end.
    EXPECT_EQ(4, file.Read(buffer, 8));
    EXPECT_EQ("more", std::string(buffer, 4));
    // Clear must not have created the file again under its old name.
    EXPECT_NE(0, access(name.c_str(), F_OK));
}

TEST(FileBehaviourTest, DestructionNeverRemovesPlainFiles)
{
    TestTempDirectory dir;
    const std::string binaryPath = dir.File("b.bin");
    const std::string textPath = dir.File("t.txt");
    {
        // Opening in write mode is enough to create both files, so nothing needs to be written
        // before the destructors run.
        BinaryFile binary(orvex_wstring(binaryPath), OPEN_WRITE);
        TextFile text(orvex_wstring(textPath), OPEN_WRITE);
    }
    EXPECT_EQ(0, access(binaryPath.c_str(), F_OK));
    EXPECT_EQ(0, access(textPath.c_str(), F_OK));
}

TEST(FileBehaviourTest, RemoveAndRenameReportPlatformFailures)
{
    TestTempDirectory dir;
    const orvex_wstring missing(dir.File("missing"));
    // Cleared first so that a value left by an earlier call cannot pass for the ENOENT expected
    // below.
    errno = 0;
    EXPECT_NE(0, FileSystemUtils::RemoveFile(missing));
    EXPECT_EQ(ENOENT, errno);
    EXPECT_NE(0, FileSystemUtils::RenameFile(missing, orvex_wstring(dir.File("other"))));
    EXPECT_EQ(ENOENT, errno);
}

TEST(FileBehaviourTest, WideLineOutsideTheBasicPlaneInAUtf8Locale)
{
    TestTempDirectory dir;
    const std::string path = dir.File("wide.txt");
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = setlocale(LC_CTYPE, nullptr);
    // The C library converts wide characters to bytes by LC_CTYPE, so the test picks a UTF-8
    // locale instead of relying on the one it was started with.
    ASSERT_NE(nullptr, setlocale(LC_CTYPE, "C.UTF-8"));
    {
        TextFile file(orvex_wstring(path), OPEN_WRITE);
        // U+00E9 and U+1F600, the second a surrogate pair in the string's UTF-16 storage.
        const unsigned char utf8[] = { 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80 };
        file.WriteLine(orvex_wstring(utf8, 6, ENC_UTF_8));
    }
    setlocale(LC_CTYPE, saved.c_str());
    EXPECT_EQ("\xC3\xA9\xF0\x9F\x98\x80\n", TestTempDirectory::ReadFile(path));
}

TEST(FileBehaviourTest, RelativeSeekPastTheRangeOfPositionsIsRefused)
{
    TestTempDirectory dir;
    BinaryFile file(orvex_wstring(dir.File("range.bin")), OPEN_WRITE_UPDATE);
    ASSERT_EQ(10, file.Seek(10, IFile::SEEK_FROM_START));
    // 10 + INT64_MAX does not fit a signed 64-bit position. Below, INT64_MIN has no positive
    // counterpart to move back by, and 10 - 11 would lie before the start.
    EXPECT_EQ(-1, file.Seek(INT64_MAX, IFile::SEEK_FORWARD));
    EXPECT_EQ(-1, file.Seek(INT64_MIN, IFile::SEEK_BACKWARD));
    EXPECT_EQ(-1, file.Seek(11, IFile::SEEK_BACKWARD));
    // A refused seek leaves the position where it was, and moving back by exactly 10 is still
    // allowed.
    EXPECT_EQ(10, file.GetPosition());
    EXPECT_EQ(0, file.Seek(10, IFile::SEEK_BACKWARD));
}

TEST(FileBehaviourTest, SwapFileClearEmptiesItsOwnFileAfterTheWorkingDirectoryChanges)
{
    TestTempDirectory first;
    TestTempDirectory second;
    char saved[4096];
    ASSERT_NE(nullptr, getcwd(saved, sizeof(saved)));
    ASSERT_EQ(0, chdir(first.Path().c_str()));
    {
        // Made without a directory, so its name is relative and means another file once the
        // working directory changes.
        SwapFile file;
        const std::string name = file.GetName().GetAsUTF8();
        ASSERT_EQ(4, file.Write("rows", 4));
        // Puts an unrelated file under the same name in the second directory. If Clear opened the
        // file again by its relative name, this one would be emptied instead.
        TestTempDirectory::WriteFile(second.File(name), "another file");

        ASSERT_EQ(0, chdir(second.Path().c_str()));
        file.Clear();
        EXPECT_EQ("another file", TestTempDirectory::ReadFile(second.File(name)));
        EXPECT_EQ("", TestTempDirectory::ReadFile(first.File(name)));
        // Goes back before the scope ends, so that the swap file is destroyed in the directory
        // where it was created.
        ASSERT_EQ(0, chdir(first.Path().c_str()));
    }
    // The working directory belongs to the whole process, and it must not stay inside a temporary
    // directory that is about to go away.
    ASSERT_EQ(0, chdir(saved));
}
