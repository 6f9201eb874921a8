/*
 * Finds the text and native code of an error message by streaming an XML file through expat.
 * GetErrorMessage opens the file if needed, prepares a ParserContext and passes it to
 * ParseXMLFile, which feeds the file to the parser in chunks. The expat callbacks share that
 * context and advance its flags in order: in the package, matched, done. The file handle and its
 * read position outlive a lookup, so each parse starts by rewinding.
 */
#include "DSI/DSIXmlMessageReader.h"

#include "DSI/DSIException.h"
#include "Support/NumberConverter.h"
#include "Support/OrvexSettingReader.h"

#include <cstring>
#include <expat.h>
#include <memory>

using namespace Orvex::DSI;
using namespace Orvex::Support;

namespace
{
    const size_t CHUNK_SIZE = 8192;

    // Locale names become parts of file paths: only letters, digits, '_' and '-' keep
    // them inside the message directory.
    bool IsSafeLocaleName(const std::string& in_locale)
    {
        // An empty name would make the first path point into the message directory itself instead
        // of a locale's subdirectory.
        if (in_locale.empty())
        {
            return false;
        }
        for (const char c : in_locale)
        {
            // "en-US" passes, while "../x" fails at its first character because neither '.' nor
            // '/' is in the list.
            const bool isAllowed = ((c >= 'A') && (c <= 'Z')) || ((c >= 'a') && (c <= 'z')) ||
                ((c >= '0') && (c <= '9')) || ('_' == c) || ('-' == c);
            if (!isAllowed)
            {
                return false;
            }
        }
        return true;
    }

    // Strict decimal conversion of an attribute value; false for a missing or malformed one.
    template <typename T, typename Convert>
    bool ParseDecimal(const char* in_text, T& out_value, Convert in_convert)
    {
        if (nullptr == in_text)
        {
            return false;
        }
        // The conversion reports bad input by throwing. It is caught here because the callers run
        // inside expat callbacks, and an exception must not unwind through a C library. When it
        // throws, out_value has not been assigned.
        try
        {
            out_value = static_cast<T>(in_convert(in_text));
            return true;
        }
        catch (ErrorException&)
        {
            return false;
        }
    }

    bool ParseInt32(const char* in_text, std::int32_t& out_value)
    {
        return ParseDecimal(in_text, out_value, [](const char* t) { return NumberConverter::ConvertStringToInt32(t, true); });
    }

    bool ParseUInt16(const char* in_text, std::uint16_t& out_value)
    {
        return ParseDecimal(in_text, out_value, [](const char* t) { return NumberConverter::ConvertStringToUInt16(t, true); });
    }

    const char* FindAttribute(const XML_Char** in_attributes, const char* in_name)
    {
        // Expat passes names and values alternately and ends the array with a null pointer, hence
        // the step of 2. The returned text belongs to expat and lasts only for the callback, so
        // callers copy what they keep.
        for (const XML_Char** attribute = in_attributes; nullptr != *attribute; attribute += 2)
        {
            if (0 == strcmp(attribute[0], in_name))
            {
                return attribute[1];
            }
        }
        return nullptr;
    }

    void XMLCALL StartElementHandler(void* in_userData, const XML_Char* in_name, const XML_Char** in_attributes)
    {
        ParserContext& context = *static_cast<ParserContext*>(in_userData);
        // Expat goes on delivering events for the rest of the current chunk after the message is
        // complete. Without this test a later Error with another key would set m_isMatched back to
        // false.
        if (context.m_isDone)
        {
            return;
        }
        if (!context.m_isInPackage)
        {
            // Until the wanted package is found, every other element ends here, including the
            // Error entries of packages with another id.
            if (0 != strcmp(in_name, "Package"))
            {
                return;
            }
            const char* defaultComponent = FindAttribute(in_attributes, "DefaultComponent");
            // Stored before the id is checked. The next Package overwrites the value if this one
            // does not match, so the matching package's default is the one that remains.
            context.m_defaultComponent = (nullptr == defaultComponent) ? std::string() : std::string(defaultComponent);
            std::int32_t id = 0;
            const char* idText = FindAttribute(in_attributes, "ID");
            // The parse result is tested before id is compared. A missing or malformed ID
            // therefore does not match component 0, although id starts as 0.
            context.m_isInPackage =
                (nullptr != idText) && ParseInt32(idText, id) && (id == context.m_componentId);
            return;
        }
        if (0 != strcmp(in_name, "Error"))
        {
            return;
        }
        const char* key = FindAttribute(in_attributes, "Key");
        if (nullptr == key)
        {
            return;
        }
        context.m_isMatched = (context.m_key == key);
        if (!context.m_isMatched)
        {
            return;
        }
        // The prefixes go into the text before its character data: component Core with code 1234
        // gives "[Core] (1234) ". The package default applies only when the Component attribute is
        // absent; an empty attribute gives no bracket at all.
        if (context.m_addComponent)
        {
            const char* component = FindAttribute(in_attributes, "Component");
            const std::string name = (nullptr != component) ? std::string(component) : context.m_defaultComponent;
            if (!name.empty())
            {
                context.m_text += "[" + name + "] ";
            }
        }
        if (!ParseUInt16(FindAttribute(in_attributes, "Params"), context.m_paramCount))
        {
            context.m_paramCount = 0;
        }
        // A code that is missing or not a number reads as 0; the prefix shows it as written.
        const char* nativeCode = FindAttribute(in_attributes, "NativeErrorCode");
        if (!ParseInt32(nativeCode, context.m_nativeErrorCode))
        {
            context.m_nativeErrorCode = 0;
        }
        if (nullptr != nativeCode)
        {
            context.m_text += std::string("(") + nativeCode + ") ";
        }
    }

    void XMLCALL EndElementHandler(void* in_userData, const XML_Char* /* in_name */)
    {
        ParserContext& context = *static_cast<ParserContext*>(in_userData);
        if (!context.m_isDone && context.m_isMatched)
        {
            context.m_isDone = true;
        }
    }

    void XMLCALL CharacterDataHandler(void* in_userData, const XML_Char* in_data, int in_length)
    {
        ParserContext& context = *static_cast<ParserContext*>(in_userData);
        if (!context.m_isDone && context.m_isMatched)
        {
            // Expat may deliver one text in several calls and does not terminate the data with a
            // null, so each part is appended by its length.
            context.m_text.append(in_data, static_cast<size_t>(in_length));
        }
    }

    // Lets a unique_ptr own the parser, so it is freed on each way out of ParseXMLFile.
    struct ParserDeleter
    {
        void operator()(XML_Parser in_parser) const
        {
            XML_ParserFree(in_parser);
        }
    };
}

DSIXmlMessageReader::DSIXmlMessageReader(
    const std::string& in_fileName,
    const std::string& in_locale,
    bool in_addComponent) :
    m_fileName(in_fileName),
    m_file(nullptr),
    m_locale(in_locale),
    m_addComponent(in_addComponent)
{
}

DSIXmlMessageReader::~DSIXmlMessageReader()
{
    if (nullptr != m_file)
    {
        fclose(m_file);
    }
}

const std::string& DSIXmlMessageReader::GetFileName() const
{
    return m_fileName;
}

bool DSIXmlMessageReader::OpenFile()
{
    const std::string directory = OrvexSettingReader::GetErrorMessagesPath();
    // Built before the locale is checked, because GetErrorMessage names this path in its failure
    // text. No separator is added after directory, so the setting's value has to end with one.
    m_firstPath = directory + m_locale + "/" + m_fileName + ".xml";
    if (!IsSafeLocaleName(m_locale))
    {
        return false;
    }
    m_file = fopen(m_firstPath.c_str(), "r");
    if (nullptr == m_file)
    {
        m_file = fopen((directory + m_fileName + "_" + m_locale + ".xml").c_str(), "r");
    }
    return nullptr != m_file;
}

bool DSIXmlMessageReader::GetErrorMessage(
    const std::string& in_locale,
    const orvex_wstring& in_key,
    std::int32_t in_componentId,
    orvex_wstring& out_text,
    std::int32_t& out_nativeErrorCode)
{
    const std::string key = in_key.GetAsAnsiString(orvex_wstring::s_appCharEncoding);
    // After a failed open m_file stays null, so the next lookup tries again. in_locale serves only
    // the failure text; the file is chosen by the locale given to the constructor.
    if ((nullptr == m_file) && !OpenFile())
    {
        out_nativeErrorCode = -1;
        out_text = orvex_wstring("[DSI] The error message " + key + " could not be found in the " + in_locale +
            " locale. Check that " + m_firstPath + " exists.");
        return false;
    }

    ParserContext context;
    context.m_key = key;
    context.m_componentId = in_componentId;
    context.m_addComponent = m_addComponent;
    ParseXMLFile(key, context);

    if (context.m_isMatched)
    {
        // The collected bytes are decoded as UTF-8 with an explicit length, whatever encoding the
        // key was converted to.
        out_text = orvex_wstring(
            reinterpret_cast<const unsigned char*>(context.m_text.data()),
            static_cast<int>(context.m_text.size()),
            ENC_UTF_8);
        out_nativeErrorCode = context.m_nativeErrorCode;
    }
    else
    {
        out_nativeErrorCode = -1;
        out_text = orvex_wstring("[DSI]: Error message not found: " + key);
    }
    return true;
}

void DSIXmlMessageReader::ParseXMLFile(const std::string& in_key, ParserContext& io_context)
{
    // GetErrorMessage has already opened the file when it gets here; this guards direct calls to
    // the public method.
    if (nullptr == m_file)
    {
        throw DSIException(
            true,
            orvex_wstring("[DSI] Error file not found: " + OrvexSettingReader::GetErrorMessagesPath() + m_fileName),
            0, -1, -1);
    }
    io_context.m_key = in_key;
    // The previous lookup left the position wherever it stopped. Rewinding also clears the
    // end-of-file mark.
    rewind(m_file);

    // Each lookup needs a new parser, since one that has seen its final chunk takes no more input.
    // The null argument leaves the encoding to the document.
    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreate(nullptr));
    XML_SetUserData(parser.get(), &io_context);
    XML_SetElementHandler(parser.get(), StartElementHandler, EndElementHandler);
    XML_SetCharacterDataHandler(parser.get(), CharacterDataHandler);

    char buffer[CHUNK_SIZE];
    while (true)
    {
        const size_t count = fread(buffer, 1, sizeof(buffer), m_file);
        // A short read marks the last chunk. A file of exactly 8192 bytes takes a second read of 0
        // bytes, which is passed on as an empty final chunk.
        const bool isFinal = (count < sizeof(buffer));
        if (XML_STATUS_ERROR == XML_Parse(parser.get(), buffer, static_cast<int>(count), isFinal))
        {
            io_context.m_text = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                std::to_string(XML_GetCurrentLineNumber(parser.get()));
            return;
        }
        if (isFinal || io_context.m_isDone)
        {
            return;
        }
    }
}
