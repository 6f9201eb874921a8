/*
 * Tests the lookup of error messages by locale, key and component in XML files, first through
 * DSIMessageManager and then through the DSIXmlMessageReader beneath it. A message environment has
 * to exist first, as it determines the directory the files are read from. The manager tests use
 * the shared fixture files and cover prefixes, caching, the English fallback, custom components
 * and parallel lookups. The reader tests write their own files to a temporary directory to show
 * broken and late-arriving ones.
 */
#include "DSI/DSIMessageManager.h"
#include "DSI/DSIXmlMessageReader.h"
#include "DSI/DSIException.h"
#include "DSI/MessageTestEnvironment.h"
#include "Support/TestTempDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace Orvex::DSI;
using namespace Orvex::Support;
using Orvex::DSI::Test::FixtureDirectory;
using Orvex::DSI::Test::MessageTestEnvironment;
using Orvex::Test::TestTempDirectory;

namespace
{
    // Pairs the two results of a lookup so that a test can get both from one call and compare
    // them.
    struct Lookup
    {
        std::string text;
        std::int32_t nativeErrorCode;
    };

    // The code starts at 0, so a -1 seen by a test was really set by the manager and isn't left
    // over from here.
    Lookup Find(DSIMessageManager& io_manager, const std::string& in_locale, const char* in_key, std::int32_t in_component)
    {
        orvex_wstring text;
        std::int32_t nativeErrorCode = 0;
        io_manager.GetErrorMessage(in_locale, orvex_wstring(in_key), in_component, text, nativeErrorCode);
        return Lookup{ text.GetAsUTF8(), nativeErrorCode };
    }

    class DSIMessageManagerTest : public testing::Test
    {
    protected:
        // GoogleTest builds a new fixture object for each test, so the message directory is in
        // place before the test body creates a manager.
        MessageTestEnvironment m_environment{ FixtureDirectory() };
    };
}

TEST_F(DSIMessageManagerTest, LookupsInTheEnglishFile)
{
    struct Case
    {
        const char* key;
        std::int32_t component;
        const char* text;
        std::int32_t nativeErrorCode;
    };
    // The bracketed name usually follows the component asked for: "LaterPackage" gives [DSI] for 2
    // and [Support] for 3 with the same text and code. An entry can override it, as "OwnComponent"
    // does, or have none. The code is printed as the file spells it, so "0042" stays in the text
    // while the number is 42. Markers such as %1% are left for a later step to fill.
    const Case cases[] = {
        { "Shared", 1, "[ODBC] (1) From package 1.", 1 },
        { "Shared", 2, "[DSI] (2) From package 2.", 2 },
        { "NoComponent", 2, "(3) Without a component prefix.", 3 },
        { "OwnComponent", 2, "[Engine] (4) With its own component.", 4 },
        { "LeadingZeros", 2, "[DSI] (0042) Code written with leading zeros.", 42 },
        { "Twice", 2, "[DSI] (5) The first one.", 5 },
        { "Entities", 2, "[DSI] (7) A <b> & \"c\" — café\n      on two lines.", 7 },
        { "LaterPackage", 2, "[DSI] (9) Found in a later package.", 9 },
        { "LaterPackage", 3, "[Support] (9) Found in a later package.", 9 },
        { "Params", 2, "[DSI] (8) %2% and %1%", 8 },
    };
    DSIMessageManager manager(false);
    for (const Case& c : cases)
    {
        const Lookup found = Find(manager, "en-US", c.key, c.component);
        EXPECT_EQ(c.text, found.text) << c.key << " in " << c.component;
        EXPECT_EQ(c.nativeErrorCode, found.nativeErrorCode) << c.key << " in " << c.component;
    }
}

TEST_F(DSIMessageManagerTest, FailureTexts)
{
    DSIMessageManager manager(true);
    const Lookup missingKey = Find(manager, "en-US", "NoSuchKey", 2);
    EXPECT_EQ("[DSI]: Error message not found: NoSuchKey", missingKey.text);
    EXPECT_EQ(-1, missingKey.nativeErrorCode);

    // An unregistered component is reported as such, with no mention of the locale or key, and
    // also gives -1.
    const Lookup unknownComponent = Find(manager, "de-DE", "Shared", 99);
    EXPECT_EQ("[DSI] Invalid source component ID: 99", unknownComponent.text);
    EXPECT_EQ(-1, unknownComponent.nativeErrorCode);

    // No file holds the SQL engine's messages in the fixtures.
    const Lookup missingFile = Find(manager, "en-US", "Anything", 4);
    EXPECT_EQ("[DSI] The error message Anything could not be found in the en-US locale. Check that " +
            FixtureDirectory() + "/en-US/SQLEngineMessages.xml exists.",
        missingFile.text);
    EXPECT_EQ(-1, missingFile.nativeErrorCode);
}

TEST_F(DSIMessageManagerTest, VendorPrefixAndCache)
{
    DSIMessageManager manager(true);
    EXPECT_EQ("[DSI] (2) From package 2.", Find(manager, "en-US", "Shared", 2).text);
    // The name is set after the first lookup on purpose, so that one text is already cached
    // without it.
    manager.SetVendorName(orvex_wstring("Orvex"));
    // Cached texts keep the prefix they were found with.
    EXPECT_EQ("[DSI] (2) From package 2.", Find(manager, "en-US", "Shared", 2).text);
    // The same key under component 1 was not cached yet, so it gets the new prefix. This also
    // shows that component is part of what identifies a cached text.
    EXPECT_EQ("[Orvex][ODBC] (1) From package 1.", Find(manager, "en-US", "Shared", 1).text);
}

TEST_F(DSIMessageManagerTest, LocaleFallbackToEnglish)
{
    DSIMessageManager manager(true);
    manager.SetVendorName(orvex_wstring("Orvex"));
    // The German file has this key, so no fallback happens; the next two lookups do need it.
    EXPECT_EQ("[Orvex][DSI] (2) Aus Paket 2.", Find(manager, "de-DE", "Shared", 2).text);
    // Missing in the German file: the English text.
    EXPECT_EQ("[Orvex][Support] (10) Only in English.", Find(manager, "de-DE", "OnlyEnglish", 3).text);
    // A locale whose files are not installed at all.
    EXPECT_EQ("[Orvex][DSI] (2) From package 2.", Find(manager, "fr-FR", "Shared", 2).text);
}

TEST_F(DSIMessageManagerTest, LocaleNamesCannotLeaveTheMessageDirectory)
{
    TestTempDirectory outside;
    // The planted file has a name, component and key that a real lookup would accept. Its text and
    // the code 666 would therefore show at once if the locale were followed out of the message
    // directory.
    TestTempDirectory::WriteFile(outside.File("ODBCMessages.xml"),
        "<Messages><Package ID=\"2\"><Error Key=\"Shared\" NativeErrorCode=\"666\">Planted.</Error></Package></Messages>");
    // Going up from the root directory stays at the root, so surplus ".." steps do no harm. The
    // temporary path begins with a slash and completes the route.
    const std::string escape = "../../../../../../../.." + outside.Path();
    DSIMessageManager manager(false);
    const Lookup found = Find(manager, escape, "Shared", 2);
    EXPECT_EQ("[DSI] (2) From package 2.", found.text) << "the English text, never the planted one";

    DSIMessageManager customManager(false);
    // Component 150 is custom and gets no English retry, so a refused locale shows up directly as
    // -1 instead of being hidden by the fallback text.
    customManager.RegisterMessages("ODBCMessages", { 150 });
    const Lookup custom = Find(customManager, escape, "Shared", 150);
    EXPECT_EQ(-1, custom.nativeErrorCode);
}

TEST_F(DSIMessageManagerTest, CustomComponentsUseTheSuffixFormAndNoFallback)
{
    DSIMessageManager manager(true);
    manager.SetVendorName(orvex_wstring("Orvex"));
    manager.RegisterMessages("CustomMessages", { 101, 200 });
    // Component 101 is registered a second time. The first registration wins, as the lookups below
    // still read CustomMessages.
    manager.RegisterMessages("Other", { 101 });
    // The built-in ids are 1 to 7. Both ends of the range and their outer neighbours 0 and 8 are
    // checked, plus a negative id.
    EXPECT_FALSE(DSIMessageManager::IsCustomComponentID(1));
    EXPECT_FALSE(DSIMessageManager::IsCustomComponentID(7));
    EXPECT_TRUE(DSIMessageManager::IsCustomComponentID(0));
    EXPECT_TRUE(DSIMessageManager::IsCustomComponentID(8));
    EXPECT_TRUE(DSIMessageManager::IsCustomComponentID(-3));

    const Lookup found = Find(manager, "en-US", "CustomKey", 101);
    EXPECT_EQ("[Orvex][Custom] (101) Custom text for %1%.", found.text);
    EXPECT_EQ(101, found.nativeErrorCode);

    // The reader of the custom file is reused: a missing key reads the same file again.
    EXPECT_EQ("[DSI]: Error message not found: Missing", Find(manager, "en-US", "Missing", 101).text);
    EXPECT_EQ("[DSI]: Error message not found: Missing", Find(manager, "en-US", "Missing", 101).text);

    // Another locale gets no English retry for a custom component.
    const Lookup german = Find(manager, "de-DE", "CustomKey", 101);
    EXPECT_EQ(-1, german.nativeErrorCode);
    EXPECT_EQ("[DSI] The error message CustomKey could not be found in the de-DE locale. Check that " +
            FixtureDirectory() + "/de-DE/CustomMessages.xml exists.",
        german.text);
}

TEST(DSIXmlMessageReaderTest, ParseErrorsReplaceOnlyTheMessageOfTheirChunk)
{
    TestTempDirectory dir;
    MessageTestEnvironment environment(dir.Path());
    // The padding is there to push the second error into a later chunk of the file than the first,
    // so that parsing fails after "Early" has been read but in the chunk that holds "Late".
    const std::string padding(9000, ' ');
    TestTempDirectory::WriteFile(dir.File("Broken_en-US.xml"),
        "<Messages><Package ID=\"2\">"
        "<Error Key=\"Early\" NativeErrorCode=\"1\">Early text.</Error>" + padding +
        "<Error Key=\"Late\" NativeErrorCode=\"2\">Late text.</Error><Unclosed></Messages>");

    DSIXmlMessageReader reader("Broken", "en-US", true);
    orvex_wstring text;
    std::int32_t nativeErrorCode = 0;
    ASSERT_TRUE(reader.GetErrorMessage("en-US", orvex_wstring("Early"), 2, text, nativeErrorCode));
    // No component is printed even though the flag is true, because this package names no default
    // component.
    EXPECT_EQ("(1) Early text.", text.GetAsUTF8());
    EXPECT_EQ(1, nativeErrorCode);

    // The key was found, so its code 2 survives, but the parser's message takes the place of the
    // text. The call still returns true.
    ASSERT_TRUE(reader.GetErrorMessage("en-US", orvex_wstring("Late"), 2, text, nativeErrorCode));
    EXPECT_EQ("mismatched tag at line 1", text.GetAsUTF8());
    EXPECT_EQ(2, nativeErrorCode);

    // For a key that isn't in the file, the not-found text is given rather than the parse error.
    ASSERT_TRUE(reader.GetErrorMessage("en-US", orvex_wstring("Absent"), 2, text, nativeErrorCode));
    EXPECT_EQ("[DSI]: Error message not found: Absent", text.GetAsUTF8());
    EXPECT_EQ(-1, nativeErrorCode);
}

TEST(DSIXmlMessageReaderTest, MissingFileIsRetriedAndParsingWithoutAFileThrows)
{
    TestTempDirectory dir;
    MessageTestEnvironment environment(dir.Path());
    DSIXmlMessageReader reader("Late", "en-US", false);
    orvex_wstring text;
    std::int32_t nativeErrorCode = 0;
    // False means that no file could be read. A missing key in an existing file returns true with
    // a not-found text instead.
    EXPECT_FALSE(reader.GetErrorMessage("en-US", orvex_wstring("Key"), 2, text, nativeErrorCode));
    EXPECT_EQ(-1, nativeErrorCode);

    ParserContext context;
    try
    {
        // Called directly, the parser reports the missing file by exception, whereas
        // GetErrorMessage above turned it into false.
        reader.ParseXMLFile("Key", context);
        FAIL() << "parsing without a file did not throw";
    }
    catch (const DSIException& e)
    {
        // The path in this message is the directory plus the bare file name, without locale or
        // extension.
        EXPECT_EQ("[DSI] Error file not found: " + dir.Path() + "/Late", e.GetMessageKeyOrText().GetAsUTF8());
    }

    // The locale directory and file appear while the reader already exists. The same reader must
    // then find them, so it can't remember the earlier miss.
    ASSERT_EQ(0, mkdir(dir.File("en-US").c_str(), 0700));
    TestTempDirectory::WriteFile(dir.File("en-US/Late.xml"),
        "<Messages><Package ID=\"2\" DefaultComponent=\"DSI\"><Error Key=\"Key\" NativeErrorCode=\"3\">Now here.</Error></Package></Messages>");
    EXPECT_TRUE(reader.GetErrorMessage("en-US", orvex_wstring("Key"), 2, text, nativeErrorCode));
    EXPECT_EQ("(3) Now here.", text.GetAsUTF8()) << "no component prefix without the add-component flag";
}

TEST_F(DSIMessageManagerTest, ConcurrentLookupsGetTheirOwnTexts)
{
    DSIMessageManager manager(true);
    manager.SetVendorName(orvex_wstring("Orvex"));
    const int THREADS = 8;
    std::vector<std::thread> threads;
    // One counter per thread, sized before any thread starts, so that no element moves and no two
    // threads write to the same one. A vector of bool would not do, since its elements can share a
    // byte.
    std::vector<int> failures(THREADS, 0);
    for (int t = 0; t < THREADS; ++t)
    {
        threads.emplace_back([&manager, &failures, t]() {
            const char* locale = (0 == t % 2) ? "en-US" : "de-DE";
            for (int i = 0; i < 50; ++i)
            {
                // Keys alternate with i + t, so neighbouring threads ask for different ones at the
                // same step. A result mixed up between threads would then differ from the expected
                // text.
                const bool ownKey = (0 == (i + t) % 2);
                const Lookup found = Find(manager, locale, ownKey ? "Twice" : "LaterPackage", ownKey ? 2 : 3);
                // The English text is expected for both locales, so half of the threads ask in
                // German and still compare against English.
                const std::string expected =
                    ownKey ? "[Orvex][DSI] (5) The first one." : "[Orvex][Support] (9) Found in a later package.";
                // Failures are counted here and checked after the joins, so one comparison in the
                // main thread covers all 400 lookups.
                failures[t] += (expected != found.text) ? 1 : 0;
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(std::vector<int>(THREADS, 0), failures);
}
