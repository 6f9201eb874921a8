/*
 * Checks the INI reader on small files: how a line becomes an entry, how sections merge, where the
 * file is looked for and what is left after a parse error. The reader has two load forms, one that
 * fills a map of all sections and one that fills a single section chosen by name. The flag given
 * to its constructor decides whether keys keep their case or are stored in upper case. Helpers
 * turn loaded sections into plain string maps, so that a whole section is compared at once.
 */
#include "Support/ConfigurationReader.h"
#include "Support/ProductException.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Orvex::Support;
using Orvex::Test::ScopedEnvironment;
using Orvex::Test::ScopedWorkingDirectory;
using Orvex::Test::TestTempDirectory;

namespace
{
    typedef std::map<std::string, std::string> Entries;

    // Copies a section into a map of UTF-8 strings. Values must carry the string tag even when
    // they look like numbers.
    Entries ToEntries(const ConfigurationReader::Section& in_section)
    {
        Entries entries;
        for (const auto& entry : in_section)
        {
            EXPECT_EQ(Variant::TYPE_STRING, entry.second.GetValueType());
            entries[entry.first.GetAsUTF8()] = entry.second.GetStringValue();
        }
        return entries;
    }

    Entries LoadSection(const std::string& in_directory, const std::string& in_fileName, const char* in_section)
    {
        ConfigurationReader reader(false);
        ConfigurationReader::Section entries;
        const orvex_wstring section(in_section);
        // A null name has to reach the reader as a null pointer, because that selects the entries
        // before the first header and is not the same as a section that is missing.
        reader.LoadConfiguration(entries, orvex_wstring(in_directory), orvex_wstring(in_fileName),
            (nullptr == in_section) ? nullptr : &section, false);
        return ToEntries(entries);
    }

    // The line number of the parse error, or 0 when the file parsed.
    int ParseErrorLine(const std::string& in_directory, const std::string& in_fileName)
    {
        try
        {
            // The section asked for does not limit the check: a bad line in another section fails
            // the load as well.
            LoadSection(in_directory, in_fileName, "Driver");
            return 0;
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("IniParseError", e.GetMessageKeyOrText().GetAsUTF8());
            // A non-fatal check, since the fatal ones return without a value and cannot be used in
            // a function that returns int.
            EXPECT_EQ(2u, e.GetMessageParams().size());
            // The error names the file without its directory.
            EXPECT_EQ(in_fileName, e.GetMessageParams()[0].GetAsUTF8());
            return std::stoi(e.GetMessageParams()[1].GetAsUTF8());
        }
    }
}

TEST(ConfigurationReaderTest, EntryLines)
{
    struct Case
    {
        const char* line;
        const char* key;
        const char* value;
    };
    // The key ends at the first equals sign, so "k=a=b" gives "a=b". A ; or # starts a comment
    // even with no blank before it, which cuts "abc#def" to "abc". Blanks around key and value go,
    // those inside a quoted pair stay, and a single quote mark on its own is taken literally.
    const Case cases[] = {
        { "key=value ;comment", "KEY", "value" },
        { "  spaced  =  padded value  ", "SPACED", "padded value" },
        { "k=a=b", "K", "a=b" },
        { "empty=", "EMPTY", "" },
        { "quoted=\"with blank\"", "QUOTED", "with blank" },
        { "single='x y'", "SINGLE", "x y" },
        { "lone=\"", "LONE", "\"" },
        { "hash=abc#def", "HASH", "abc" },
        { "MixedCase=1", "MIXEDCASE", "1" },
    };
    for (const Case& c : cases)
    {
        TestTempDirectory dir;
        TestTempDirectory::WriteFile(dir.File("t.ini"), std::string("[Driver]\n") + c.line + "\n");
        const Entries entries = LoadSection(dir.Path(), "t.ini", "Driver");
        EXPECT_EQ((Entries{ { c.key, c.value } }), entries) << c.line;
    }
}

TEST(ConfigurationReaderTest, MalformedLinesReportTheirLineNumber)
{
    struct Case
    {
        const char* content;
        int line;
    };
    const Case cases[] = {
        { "[Driver]\nword\n", 2 },
        { "# comment\n\n=value\n", 3 },
        { "[Driver]\na=\"x\"y\"\n", 2 },
        { "[Driver]\na=\"semi;colon\"\n", 2 },
        { "[Driver]\na='open\n", 2 },
        { "a=1\nb=2\n\n[Other]\nbad line\n", 5 },
    };
    for (const Case& c : cases)
    {
        TestTempDirectory dir;
        TestTempDirectory::WriteFile(dir.File("bad.ini"), c.content);
        EXPECT_EQ(c.line, ParseErrorLine(dir.Path(), "bad.ini")) << c.content;
    }
}

TEST(ConfigurationReaderTest, SectionsMergeAndMatchWithoutCase)
{
    TestTempDirectory dir;
    // Three headers differ only in case or blanks. Case is ignored, but blanks inside the brackets
    // belong to the name, so "[ Driver ]" is a section of its own.
    TestTempDirectory::WriteFile(dir.File("t.ini"),
        "top=before any header\n"
        "[driver]\n"
        "a=1\n"
        "b=2\n"
        "[ Driver ]\n"
        "c=blank section\n"
        "[DRIVER]\n"
        "a=3\n");
    // The two matching sections merge and the later value wins: a goes from 1 to 3, and b is kept.
    EXPECT_EQ((Entries{ { "A", "3" }, { "B", "2" } }), LoadSection(dir.Path(), "t.ini", "Driver"));
    EXPECT_EQ((Entries{ { "TOP", "before any header" } }), LoadSection(dir.Path(), "t.ini", nullptr));
    // A section that does not exist gives an empty result, not an error.
    EXPECT_EQ(Entries(), LoadSection(dir.Path(), "t.ini", "Missing"));

    ConfigurationReader reader(false);
    ConfigurationReader::Sections sections;
    reader.LoadConfiguration(sections, orvex_wstring(dir.Path()), orvex_wstring("t.ini"), nullptr);
    // The three are the entries before any header, "driver" and " Driver ".
    EXPECT_EQ(3u, sections.size());
    EXPECT_EQ((Entries{ { "C", "blank section" } }), ToEntries(sections[orvex_wstring(" DRIVER ")]));
    // Lookup ignores case for both the section name and the key.
    EXPECT_EQ("2", sections[orvex_wstring("driver")][orvex_wstring("b")].GetStringValue());
}

TEST(ConfigurationReaderTest, KeyCaseIsKeptOnRequest)
{
    TestTempDirectory dir;
    TestTempDirectory::WriteFile(dir.File("t.ini"), "[Driver]\nMixedCase=1\n");
    ConfigurationReader reader(true);
    ConfigurationReader::Sections sections;
    reader.LoadConfiguration(sections, orvex_wstring(dir.Path()), orvex_wstring("t.ini"), nullptr);
    ASSERT_EQ(1u, sections[orvex_wstring("DRIVER")].size());
    // The key is read from the stored entry, because a lookup ignores case and would succeed with
    // either spelling.
    EXPECT_EQ("MixedCase", sections[orvex_wstring("DRIVER")].begin()->first.GetAsUTF8());
}

TEST(ConfigurationReaderTest, EntriesStoredBeforeAParseErrorStay)
{
    TestTempDirectory dir;
    TestTempDirectory::WriteFile(dir.File("t.ini"), "[Driver]\na=1\nbroken\n");
    ConfigurationReader reader(false);
    ConfigurationReader::Sections sections;
    // This form stores entries as it reads, so those before the broken line are already in the
    // caller's map when it throws.
    EXPECT_THROW(
        reader.LoadConfiguration(sections, orvex_wstring(dir.Path()), orvex_wstring("t.ini"), nullptr),
        ProductException);
    EXPECT_EQ((Entries{ { "A", "1" } }), ToEntries(sections[orvex_wstring("DRIVER")]));

    ConfigurationReader::Section flat;
    flat[orvex_wstring("KEPT")] = Variant(std::string("yes"));
    const orvex_wstring section("Driver");
    // The single-section form hands over nothing when parsing fails: a=1 does not arrive, and what
    // the caller had stays.
    EXPECT_THROW(
        reader.LoadConfiguration(flat, orvex_wstring(dir.Path()), orvex_wstring("t.ini"), &section, false),
        ProductException);
    EXPECT_EQ((Entries{ { "KEPT", "yes" } }), ToEntries(flat));
}

TEST(ConfigurationReaderTest, SearchOrderDirectoryThenHomeThenEtc)
{
    TestTempDirectory given;
    TestTempDirectory home;
    TestTempDirectory workingDirectory;
    const std::string name = "orvex_search_order_test.ini";
    // Points the home directory at a temporary one, so the result does not depend on the user's
    // own files.
    ScopedEnvironment homeVariable("HOME", home.Path().c_str());

    TestTempDirectory::WriteFile(given.File(name), "[Driver]\nfrom=given\n");
    // In the home directory the file name has a leading dot; in the other two places it is used as
    // it stands.
    TestTempDirectory::WriteFile(home.File("." + name), "[Driver]\nfrom=home\n");
    TestTempDirectory::WriteFile(workingDirectory.File(name), "[Driver]\nfrom=cwd\n");

    EXPECT_EQ((Entries{ { "FROM", "given" } }), LoadSection(given.Path(), name, "Driver"));
    // "$HOME" is passed on literally and is interpreted by the reader, not by a shell.
    EXPECT_EQ((Entries{ { "FROM", "home" } }), LoadSection("$HOME", name, "Driver"));
    {
        ScopedWorkingDirectory cwd(workingDirectory.Path());
        // An empty directory name means the current working directory, which comes before the home
        // directory.
        EXPECT_EQ((Entries{ { "FROM", "cwd" } }), LoadSection("", name, "Driver"));
    }
    // A directory without the file moves on to the home directory.
    TestTempDirectory empty;
    EXPECT_EQ((Entries{ { "FROM", "home" } }), LoadSection(empty.Path(), name, "Driver"));
    // "$ETC" skips both: no such file under /etc.
    EXPECT_EQ(Entries(), LoadSection("$ETC", name, "Driver"));

    // Without the home file and without /etc the file is not found, which is no error.
    ASSERT_EQ(0, remove(home.File("." + name).c_str()));
    EXPECT_EQ(Entries(), LoadSection(empty.Path(), name, "Driver"));
    // With HOME unset the home step is passed over without an error.
    ScopedEnvironment noHome("HOME", nullptr);
    EXPECT_EQ(Entries(), LoadSection("$HOME", name, "Driver"));
}
