#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Orvex::DSI {

// The state of one lookup while expat walks a message file.
struct ParserContext
{
    // A Package with the wanted id has started.
    bool m_isInPackage = false;

    // An Error with the wanted key has started.
    bool m_isMatched = false;

    // That Error has ended.
    bool m_isDone = false;

    std::string m_key;

    std::string m_defaultComponent;

    // UTF-8, as expat delivers it.
    std::string m_text;

    std::int32_t m_componentId = 0;

    std::int32_t m_nativeErrorCode = 0;

    std::uint16_t m_paramCount = 0;

    bool m_addComponent = false;
};

// Looks keys up in one message file of one locale: <dir>/<locale>/<file>.xml, or else
// <dir>/<file>_<locale>.xml, with <dir> the ERRORMESSAGESPATH setting. The file is
// opened at the first lookup and kept open. Not thread-safe: the manager serializes it.
class DSIXmlMessageReader
{
public:
    DSIXmlMessageReader(const std::string& in_fileName, const std::string& in_locale, bool in_addComponent);

    virtual ~DSIXmlMessageReader();

    DSIXmlMessageReader(const DSIXmlMessageReader&) = delete;
    DSIXmlMessageReader& operator=(const DSIXmlMessageReader&) = delete;

    // False only when the file could not be opened. A key that is not found gives native
    // code -1 and a description of what failed as the text.
    bool GetErrorMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        Support::orvex_wstring& out_text,
        std::int32_t& out_nativeErrorCode);

    const std::string& GetFileName() const;

    // Parses the open file from its start until the wanted message has ended. Throws
    // DSIException when no file is open.
    void ParseXMLFile(const std::string& in_key, ParserContext& io_context);

private:
    bool OpenFile();

    std::string m_firstPath;

    std::string m_fileName;

    FILE* m_file;

    std::string m_locale;

    bool m_addComponent;
};

} // namespace Orvex::DSI
