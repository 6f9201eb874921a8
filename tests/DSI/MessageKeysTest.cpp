// Every message key that the code can raise must have a text in the message files, and
// the message files themselves must be well formed.

#include <gtest/gtest.h>

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
    // Directories below ORVEX_SOURCE_DIR that are scanned for raised keys; a new layer has to be
    // added here to be covered.
    const char* const SOURCE_LAYERS[] = {
        "Support", "Platform", "DSI", "ODBC", "SQLEngine", "ImpalaODBC", "ThriftExtension", "DriverSupport"
    };

    struct MessageEntry
    {
        std::string file;
        int package;
        std::string key;
        std::string params;
        // Tells a missing attribute from an empty one, since nativeErrorCode is an empty string in
        // both cases.
        bool hasNativeErrorCode;
        std::string nativeErrorCode;
        std::string text;
    };

    // State shared by the expat callbacks while one file is parsed. The package number applies to
    // the Error elements that follow, and stays -1 when no ID has been seen.
    struct FileParse
    {
        std::string file;
        int package = -1;
        std::vector<MessageEntry> entries;
        bool inError = false;
    };

    // Expat passes attributes as alternating names and values, ended by a null pointer, hence the
    // step of 2. Returns null when the attribute is absent.
    const char* Attribute(const XML_Char** in_attributes, const char* in_name)
    {
        for (const XML_Char** a = in_attributes; nullptr != *a; a += 2)
        {
            if (0 == strcmp(a[0], in_name))
            {
                return a[1];
            }
        }
        return nullptr;
    }

    void XMLCALL OnStart(void* in_data, const XML_Char* in_name, const XML_Char** in_attributes)
    {
        FileParse& parse = *static_cast<FileParse*>(in_data);
        if (0 == strcmp(in_name, "Package"))
        {
            const char* id = Attribute(in_attributes, "ID");
            parse.package = (nullptr == id) ? -1 : atoi(id);
        }
        else if (0 == strcmp(in_name, "Error"))
        {
            const char* key = Attribute(in_attributes, "Key");
            const char* params = Attribute(in_attributes, "Params");
            const char* nativeErrorCode = Attribute(in_attributes, "NativeErrorCode");
            // Missing attributes become empty strings, so that the tests can report them instead
            // of the parser callback failing. The text starts empty and is filled by OnText.
            parse.entries.push_back(MessageEntry{ parse.file, parse.package, key ? key : "", params ? params : "",
                nullptr != nativeErrorCode, nativeErrorCode ? nativeErrorCode : "", "" });
            parse.inError = true;
        }
    }

    void XMLCALL OnEnd(void* in_data, const XML_Char* in_name)
    {
        FileParse& parse = *static_cast<FileParse*>(in_data);
        if (0 == strcmp(in_name, "Error"))
        {
            parse.inError = false;
        }
    }

    // Expat may deliver one text in several calls, and the characters are not zero-terminated, so
    // each part is appended by its length. Text outside an Error element is dropped.
    void XMLCALL OnText(void* in_data, const XML_Char* in_text, int in_length)
    {
        FileParse& parse = *static_cast<FileParse*>(in_data);
        if (parse.inError)
        {
            parse.entries.back().text.append(in_text, static_cast<size_t>(in_length));
        }
    }

    std::string ReadAll(const fs::path& in_path)
    {
        std::ifstream in(in_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Parses one message file; an XML error is reported as a test failure.
    std::vector<MessageEntry> ReadMessageFile(const fs::path& in_path)
    {
        FileParse parse;
        parse.file = in_path.filename().string();
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &parse);
        XML_SetElementHandler(parser, OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser, OnText);
        const std::string content = ReadAll(in_path);
        // The final argument tells expat that this is the whole document. After an error the
        // function carries on, so the parser is still freed and the entries read so far are
        // returned.
        if (XML_STATUS_ERROR == XML_Parse(parser, content.data(), static_cast<int>(content.size()), 1))
        {
            ADD_FAILURE() << in_path << ": " << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                          << XML_GetCurrentLineNumber(parser);
        }
        XML_ParserFree(parser);
        return parse.entries;
    }

    std::vector<MessageEntry> ReadAllMessages()
    {
        std::vector<MessageEntry> entries;
        // The order of a directory iteration is unspecified, so entries of different files can
        // come in another order on another system. The checks must not depend on which file is
        // read first.
        for (const auto& file : fs::directory_iterator(fs::path(ORVEX_MESSAGES_DIR) / "en-US"))
        {
            if (".xml" == file.path().extension())
            {
                const std::vector<MessageEntry> found = ReadMessageFile(file.path());
                entries.insert(entries.end(), found.begin(), found.end());
            }
        }
        return entries;
    }

    std::string StripComments(const std::string& in_source)
    {
        static const std::regex comments(R"(//[^\n]*|/\*[\s\S]*?\*/)");
        // A space takes the place of each comment, so that the words on either side of it do not
        // join into one.
        return std::regex_replace(in_source, comments, " ");
    }
}

namespace Orvex::DSI::Test {

// The message keys raised in one source text: the first key-shaped literal in the
// arguments of every construction of an exception (a name ending in "Exception") or call
// of an error helper (a name ending in "Error", such as ThrowSupportError), and the keys
// of the error tables. A preformatted exception (first argument true or false) carries a
// text, not a key.
std::set<std::string> FindRaisedKeys(const std::string& in_source)
{
    // Matches by the end of the name directly before the parenthesis. ThrowSupportError( matches,
    // while ThrowWrongType( and ORVEX_THROW_INVALID_ARG( do not.
    static const std::regex raiser(R"(\b(\w*Exception|\w*Error)\s*\()");
    static const std::regex literal(R"x("((?:[^"\\]|\\.)*)")x");
    static const std::regex keyShape(R"([A-Z][A-Za-z0-9_]*)");
    static const std::regex preformatted(R"(^\s*(true|false)\s*,)");
    // A row has two names and then the key in braces, such as { SE_STR_RIGHT_TRUNC, DIAG_01004,
    // "StrRightTrunc" }. Only the key is captured.
    static const std::regex tableRow(R"x(\{\s*[\w:]+\s*,\s*[\w:]+\s*,\s*"([A-Z][A-Za-z0-9_]*)"\s*\})x");

    // Must be a named variable: the regex iterators below keep pointing into this string. The same
    // holds for arguments in the loop.
    const std::string source = StripComments(in_source);
    std::set<std::string> keys;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), raiser); it != std::sregex_iterator(); ++it)
    {
        const size_t start = static_cast<size_t>(it->position(0) + it->length(0));
        // The arguments are taken up to the next semicolon and not to the closing parenthesis, so
        // nested calls need no counting. Without a semicolon the rest of the source is used.
        const size_t end = source.find(';', start);
        const std::string arguments = source.substr(start, (std::string::npos == end) ? std::string::npos : end - start);
        if (std::regex_search(arguments, preformatted))
        {
            continue;
        }
        for (auto lit = std::sregex_iterator(arguments.begin(), arguments.end(), literal); lit != std::sregex_iterator(); ++lit)
        {
            const std::string value = (*lit)[1].str();
            // The whole literal must have the shape of a key. One with a space, a slash or a
            // lower-case start is passed over, and the next literal is tried.
            if (std::regex_match(value, keyShape))
            {
                keys.insert(value);
                // Later literals are usually parameters of the message, so the search ends at the
                // first key.
                break;
            }
        }
    }
    for (auto it = std::sregex_iterator(source.begin(), source.end(), tableRow); it != std::sregex_iterator(); ++it)
    {
        keys.insert((*it)[1].str());
    }
    return keys;
}

} // namespace Orvex::DSI::Test

using Orvex::DSI::Test::FindRaisedKeys;

TEST(MessageKeysTest, ScannerFindsTheKeysOfEveryRaisingForm)
{
    const std::string sample = R"(
        throw ProductException("CannotOpenFile", params);
        throw SupportException(SupportError(SE_X), "NotAKeyBecauseSecond");
        ThrowSupportError("CannotClearFile");
        ThrowWrongType("GetInt16Value");
        ThrowInvalidOperation("FunctionName", SOURCE_PATH, __LINE__);
        throw DSIException(true, orvex_wstring("Preformatted text"), 0, -1, -1);
        throw DSIException(true, "PreformattedLooksLikeAKey", 0, -1, -1);
        ORVEX_THROW_INVALID_ARG("Support/FileHandler");
        // throw ProductException("CommentedOut");
        { SE_STR_RIGHT_TRUNC, DIAG_01004, "StrRightTrunc" },
        throw ErrorException(DIAG_HY000, 2, "lowercaseIsNoKey", -1, -1);
    )";
    // NotAKeyBecauseSecond is expected in spite of its name: the first key-shaped literal counts
    // even if it is not the first argument. Both SupportException and the nested SupportError lead
    // to it, and the set keeps it once.
    EXPECT_EQ((std::set<std::string>{ "CannotOpenFile", "NotAKeyBecauseSecond", "CannotClearFile", "StrRightTrunc" }),
        FindRaisedKeys(sample));
}

TEST(MessageKeysTest, EveryRaisedKeyHasAText)
{
    // Only the key is compared here, so a text in any package satisfies the test.
    std::set<std::string> defined;
    for (const MessageEntry& entry : ReadAllMessages())
    {
        defined.insert(entry.key);
    }

    std::map<std::string, std::string> raisedIn;
    for (const char* layer : SOURCE_LAYERS)
    {
        const fs::path root = fs::path(ORVEX_SOURCE_DIR) / layer;
        // A missing layer directory is skipped without a failure; the check for known keys below
        // catches a scan that found too little.
        if (!fs::exists(root))
        {
            continue;
        }
        for (const auto& file : fs::recursive_directory_iterator(root))
        {
            const std::string extension = file.path().extension().string();
            if ((".cpp" != extension) && (".h" != extension))
            {
                continue;
            }
            for (const std::string& key : FindRaisedKeys(ReadAll(file.path())))
            {
                // emplace keeps the first file found for a key, which is enough to name a place in
                // the failure message.
                raisedIn.emplace(key, fs::relative(file.path(), ORVEX_SOURCE_DIR).string());
            }
        }
    }

    // The scan must see the keys of the files, configuration and error-table code.
    for (const char* known : { "CannotOpenFile", "IniParseError", "CannotGenerateTempFileName", "StrRightTrunc" })
    {
        EXPECT_EQ(1u, raisedIn.count(known)) << "the scan no longer finds " << known;
    }
    for (const auto& raised : raisedIn)
    {
        EXPECT_EQ(1u, defined.count(raised.first))
            << "key \"" << raised.first << "\" raised in " << raised.second << " has no text in " << ORVEX_MESSAGES_DIR;
    }
}

TEST(MessageKeysTest, MessageFilesAreConsistent)
{
    const std::vector<MessageEntry> entries = ReadAllMessages();
    // Without entries the loop below would check nothing and the test would pass.
    ASSERT_FALSE(entries.empty());
    // Merged branches can repeat an identical entry; only a repeated key with another text
    // or code is a conflict (the reader would use the first one).
    std::map<std::pair<int, std::string>, std::pair<std::string, std::string>> seen;
    // Each native error code names one message of its package.
    std::map<std::pair<int, std::string>, std::string> keyOfCode;
    static const std::regex placeholder("%([0-9]+)%");
    for (const MessageEntry& entry : entries)
    {
        const std::string where = entry.file + " package " + std::to_string(entry.package) + " key " + entry.key;
        EXPECT_FALSE(entry.key.empty()) << where;
        EXPECT_TRUE(entry.hasNativeErrorCode) << where;
        EXPECT_FALSE(entry.text.empty()) << where;
        // emplace leaves an existing entry alone and returns it, so the comparison is against the
        // first entry with this key. For a new key it compares the entry with itself.
        const auto inserted = seen.emplace(std::make_pair(entry.package, entry.key),
            std::make_pair(entry.nativeErrorCode, entry.text));
        EXPECT_EQ(inserted.first->second, std::make_pair(entry.nativeErrorCode, entry.text))
            << "conflicting entries for " << where;
        // A repeated entry passes because its key is the same. Another key with the same code in
        // this package fails, and that includes two keys that both lack a code.
        const auto code = keyOfCode.emplace(std::make_pair(entry.package, entry.nativeErrorCode), entry.key);
        EXPECT_EQ(code.first->second, entry.key)
            << "native error code " << entry.nativeErrorCode << " also used by " << code.first->second << " in " << where;
        // Stays 0 for a text without placeholders, which therefore needs Params to be 0.
        int highest = 0;
        for (auto it = std::sregex_iterator(entry.text.begin(), entry.text.end(), placeholder); it != std::sregex_iterator(); ++it)
        {
            highest = std::max(highest, std::stoi((*it)[1].str()));
        }
        if (!entry.params.empty())
        {
            EXPECT_EQ(highest, std::stoi(entry.params)) << "Params is not the highest placeholder in " << where;
        }
    }
}

// The loader substitutes parameters by number, so a text must use each of %1%..%N% where
// N is its Params: a gap drops the value passed at that place, a number beyond Params
// shows as a literal placeholder.
TEST(MessageKeysTest, PlaceholdersRunFromOneToParams)
{
    static const std::regex placeholder("%([0-9]+)%");
    for (const MessageEntry& entry : ReadAllMessages())
    {
        const std::string where = entry.file + " key " + entry.key;
        // Has to end the test here, because std::stoi throws on an empty string.
        ASSERT_FALSE(entry.params.empty()) << "no Params in " << where;
        const int params = std::stoi(entry.params);
        // A set, because a text may use the same placeholder more than once and in any order.
        std::set<int> used;
        for (auto it = std::sregex_iterator(entry.text.begin(), entry.text.end(), placeholder); it != std::sregex_iterator(); ++it)
        {
            used.insert(std::stoi((*it)[1].str()));
        }
        std::set<int> expected;
        for (int i = 1; i <= params; ++i)
        {
            expected.insert(i);
        }
        // With Params 3 and a text that uses %1% and %3%, the sets are {1, 2, 3} and {1, 3}, so
        // the gap fails here although the highest number is right. Params 0 expects an empty set.
        EXPECT_EQ(expected, used) << "placeholders of " << where << ": " << entry.text;
    }
}
