/*
 * Checks how SwapFile names, creates, uses and removes its file, mostly by looking at the disk
 * under the file's name rather than through the object. The collision tests first make a probe
 * object to learn where the counter stands, then plant files or a link under the next names and
 * see which name the following object takes. They count on the counter rising by one for each name
 * tried, so no other swap file may be made in this process in between. The last test forks to run
 * two creators at once.
 */
#include "Support/SwapFile.h"
#include "Support/ErrorException.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Orvex::Support;
using Orvex::Test::TestTempDirectory;

namespace
{
    std::string NameOf(const SwapFile& in_file)
    {
        return in_file.GetName().GetAsUTF8();
    }

    // The counter part of "<dir>/swp<pid><counter>.tmp".
    long long CounterOf(const std::string& in_name)
    {
        // For process 4321 and "/tmp/d/swp43217.tmp" the prefix is "/swp4321", start points at the
        // 7, and dropping the 4 characters of ".tmp" leaves 7. The name must contain the prefix;
        // rfind picks its last occurrence, so the directory part can't be mistaken for it.
        const std::string prefix = "/swp" + std::to_string(getpid());
        const std::string::size_type start = in_name.rfind(prefix) + prefix.size();
        return std::stoll(in_name.substr(start, in_name.size() - start - 4));
    }

    std::string CandidateName(const TestTempDirectory& in_dir, long long in_counter)
    {
        return in_dir.Path() + "/swp" + std::to_string(getpid()) + std::to_string(in_counter) + ".tmp";
    }
}

TEST(SwapFileTest, NameLayoutPermissionsAndRemovalAtDestruction)
{
    TestTempDirectory dir;
    std::string name;
    {
        SwapFile file(orvex_wstring(dir.Path()));
        name = NameOf(file);
        EXPECT_EQ(0u, name.find(dir.Path() + "/swp" + std::to_string(getpid())));
        EXPECT_EQ(".tmp", name.substr(name.size() - 4));
        EXPECT_TRUE(TestTempDirectory::Exists(name));
        // The mask 077 covers the group and other bits, so only the owner may have access. A
        // failed stat gives 0xFFFF, which also fails here.
        EXPECT_EQ(0u, TestTempDirectory::PermissionBits(name) & 077u);

        // Made while the first file still exists, so both names are in use at once.
        SwapFile second(orvex_wstring(dir.Path()));
        EXPECT_NE(name, NameOf(second));
    }
    EXPECT_FALSE(TestTempDirectory::Exists(name));
}

TEST(SwapFileTest, WriteReadAndClear)
{
    TestTempDirectory dir;
    SwapFile file(orvex_wstring(dir.Path()));
    ASSERT_EQ(6, file.Write("blocks", 6));
    ASSERT_EQ(0, file.Seek(0, IFile::SEEK_FROM_START));
    char buffer[6];
    ASSERT_EQ(6, file.Read(buffer, 6));
    EXPECT_EQ("blocks", std::string(buffer, 6));

    file.Clear();
    // The helper opens the file by name in a stream of its own, so it sees what is on disk, not
    // what the object holds in memory.
    EXPECT_EQ("", TestTempDirectory::ReadFile(NameOf(file)));
    EXPECT_EQ(0, file.GetPosition());
    // Writing goes on from position 0; an old position of 6 would leave a gap before "ok".
    EXPECT_EQ(2, file.Write("ok", 2));
    file.Flush();
    EXPECT_EQ("ok", TestTempDirectory::ReadFile(NameOf(file)));
}

TEST(SwapFileTest, TakenNamesAreSkippedUpToOneHundred)
{
    TestTempDirectory dir;
    long long counter = 0;
    {
        SwapFile probe(orvex_wstring(dir.Path()));
        counter = CounterOf(NameOf(probe));
    }
    // If the probe got n, names n+1 to n+100 are taken now. The next object has to pass over
    // exactly 100 and settle on n+101.
    for (int i = 1; i <= 100; ++i)
    {
        TestTempDirectory::WriteFile(CandidateName(dir, counter + i), "taken");
    }
    {
        SwapFile file(orvex_wstring(dir.Path()));
        EXPECT_EQ(CandidateName(dir, counter + 101), NameOf(file));
    }
    // The object above used up n+101, so the next try starts at n+102. Up to n+202 that makes 101
    // taken names, one more than may be skipped.
    for (int i = 102; i <= 202; ++i)
    {
        TestTempDirectory::WriteFile(CandidateName(dir, counter + i), "taken");
    }
    try
    {
        SwapFile file(orvex_wstring(dir.Path()));
        FAIL() << "101 taken names were passed over: " << NameOf(file);
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("CannotGenerateTempFileName", e.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_EQ(DIAG_HY000, e.GetStateKey());
        EXPECT_EQ(3, e.GetComponentId());
    }
    // An existing name is never emptied.
    EXPECT_EQ("taken", TestTempDirectory::ReadFile(CandidateName(dir, counter + 1)));
}

TEST(SwapFileTest, PlantedLinkIsNeverFollowed)
{
    TestTempDirectory dir;
    const std::string victim = dir.File("victim");
    TestTempDirectory::WriteFile(victim, "precious");
    long long counter = 0;
    {
        SwapFile probe(orvex_wstring(dir.Path()));
        counter = CounterOf(NameOf(probe));
    }
    // The link sits on the very name that is tried next. Opening it like a plain file would send
    // the swap data into the victim.
    ASSERT_EQ(0, symlink(victim.c_str(), CandidateName(dir, counter + 1).c_str()));
    {
        SwapFile file(orvex_wstring(dir.Path()));
        // A link counts as a taken name, so the counter moves one further.
        EXPECT_EQ(CandidateName(dir, counter + 2), NameOf(file));
        file.Write("row data", 8);
    }
    EXPECT_EQ("precious", TestTempDirectory::ReadFile(victim));
}

TEST(SwapFileTest, DirectoryTooLongForANameThrows)
{
    // A relative name that is never created on disk; the constructor has to throw instead of
    // leaving an object without a file.
    const std::string longDirectory(300, 'd');
    EXPECT_THROW(SwapFile{ orvex_wstring(longDirectory) }, ErrorException);
}

// Two processes create swap files in one directory at the same time; every file must
// belong to exactly one of them, which each proves by its content.
TEST(SwapFileTest, NamesStayUniqueAcrossTwoRacingProcesses)
{
    // Process id and counter are joined without a separator, so process 12 at counter 34 and
    // process 123 at counter 4 would both ask for "swp1234.tmp". Differing process ids alone
    // therefore don't keep the names apart.
    TestTempDirectory dir;
    const int FILES_PER_PROCESS = 200;
    int toParent[2];
    int toChild[2];
    // Both pipes must exist before the fork so that the two processes share them: one carries the
    // child's verdict, the other the parent's permission to clean up.
    ASSERT_EQ(0, pipe(toParent));
    ASSERT_EQ(0, pipe(toChild));

    const pid_t child = fork();
    ASSERT_NE(-1, child);
    // Read after the fork, so each process gets its own id as the content to write. From here to
    // the branch below both run the same code.
    const std::string owner = std::to_string(getpid());
    std::vector<std::unique_ptr<SwapFile>> files;
    for (int i = 0; i < FILES_PER_PROCESS; ++i)
    {
        // The objects are kept alive in the vector, since destroying one would remove its file and
        // free the name for the other process.
        files.emplace_back(new SwapFile(orvex_wstring(dir.Path())));
        files.back()->Write(owner.data(), static_cast<std::int64_t>(owner.size()));
        files.back()->Flush();
    }
    if (0 == child)
    {
        bool allOwned = true;
        for (const auto& file : files)
        {
            allOwned = allOwned && (owner == TestTempDirectory::ReadFile(NameOf(*file)));
        }
        const char report = allOwned ? 'y' : 'n';
        char release = 0;
        // The child blocks here until the parent has checked its own files, so both sets are on
        // disk during both checks.
        const bool reported = (1 == write(toParent[1], &report, 1)) && (1 == read(toChild[0], &release, 1));
        files.clear();
        // _exit runs no destructors of locals, so the child leaves the directory to the parent and
        // never returns into the test runner. That is why the files are cleared by hand just
        // before.
        _exit(reported ? 0 : 1);
    }

    char childReport = 0;
    // Waits until the child has created and checked all its files.
    ASSERT_EQ(1, read(toParent[0], &childReport, 1));
    std::set<std::string> names;
    for (const auto& file : files)
    {
        names.insert(NameOf(*file));
        EXPECT_EQ(owner, TestTempDirectory::ReadFile(NameOf(*file)));
    }
    // A set drops duplicates, so a name handed out twice within this process would make it smaller
    // than 200.
    EXPECT_EQ(static_cast<size_t>(FILES_PER_PROCESS), names.size());
    EXPECT_EQ('y', childReport);
    ASSERT_EQ(1, write(toChild[1], "x", 1));
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && (0 == WEXITSTATUS(status)));
    files.clear();
    for (int fd : { toParent[0], toParent[1], toChild[0], toChild[1] })
    {
        close(fd);
    }
}
