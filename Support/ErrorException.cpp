/*
 * Carries an error as a message key and turns it into text on first request. One string serves
 * both purposes: it holds the key until LoadMessage succeeds and the text from then on, with
 * m_isMsgLoaded telling which. Both getters load through LoadMessage, so whichever comes first
 * fixes the text and native code for the other. Preformatted errors start out loaded and never
 * reach a message source.
 */
#include "Support/ErrorException.h"

#include "DSI/IMessageSource.h"

namespace Orvex {
namespace Support {

const char* const ErrorException::NULL_MESSAGE_SOURCE_TEXT =
    "Cannot create a message with a NULL message source";

ErrorException::ErrorException(
    DiagState stateKey,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    std::int32_t rowNum,
    std::int32_t colNum)
    : m_stateKey(stateKey),
      m_componentId(componentId),
      m_nativeErrCode(0),
      m_msgKeyOrText(msgKey),
      m_rowNum(rowNum),
      m_colNum(colNum),
      m_hasMsgParams(false),
      m_hasPreformattedMsg(false),
      m_isMsgLoaded(false)
{
}

ErrorException::ErrorException(
    DiagState stateKey,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams,
    std::int32_t rowNum,
    std::int32_t colNum)
    : ErrorException(stateKey, componentId, msgKey, rowNum, colNum)
{
    m_msgParams = msgParams;
    // Set even for an empty list, so the flag, not the list's size, decides which LoadMessage
    // overload of the source is called.
    m_hasMsgParams = true;
}

ErrorException::ErrorException(
    const SQLState& customState,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    std::int32_t rowNum,
    std::int32_t colNum)
    : ErrorException(DIAG_HY000, componentId, msgKey, rowNum, colNum)
{
    // The delegated constructor has already stored DIAG_HY000, so GetStateKey() still returns a
    // usable state beside the custom one.
    m_customState = customState;
}

ErrorException::ErrorException(
    const SQLState& customState,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams,
    std::int32_t rowNum,
    std::int32_t colNum)
    : ErrorException(DIAG_HY000, componentId, msgKey, msgParams, rowNum, colNum)
{
    m_customState = customState;
}

ErrorException::ErrorException(
    bool /* preformatted: carries no meaning */,
    DiagState stateKey,
    std::int32_t nativeErrCode,
    const orvex_wstring& msgText,
    std::int32_t rowNum,
    std::int32_t colNum)
    : ErrorException(stateKey, PREFORMATTED_COMPONENT_ID, msgText, rowNum, colNum)
{
    m_nativeErrCode = nativeErrCode;
    m_hasPreformattedMsg = true;
    // Marks the given text as final; otherwise GetMessageText would look it up as if it were a
    // key.
    m_isMsgLoaded = true;
}

ErrorException::ErrorException(
    bool preformatted,
    const SQLState& customState,
    std::int32_t nativeErrCode,
    const orvex_wstring& msgText,
    std::int32_t rowNum,
    std::int32_t colNum)
    : ErrorException(preformatted, DIAG_HY000, nativeErrCode, msgText, rowNum, colNum)
{
    m_customState = customState;
}

ErrorException::~ErrorException() = default;

orvex_wstring ErrorException::AsciiKey(const char* key)
{
    return orvex_wstring(reinterpret_cast<const unsigned char*>(key), -3, ENC_UTF_8);
}

void ErrorException::SetRowNumber(std::int32_t rowNum)
{
    // -1 stands for no position yet. If an inner handler sets row 4 and an outer one then passes
    // 9, row 4 stays.
    if (m_rowNum == -1)
    {
        m_rowNum = rowNum;
    }
}

void ErrorException::SetColumnNumber(std::int32_t colNum)
{
    if (m_colNum == -1)
    {
        m_colNum = colNum;
    }
}

orvex_wstring ErrorException::GetMessageText(DSI::IMessageSource* msgSource, const std::string& locale)
{
    if (!m_isMsgLoaded)
    {
        LoadMessage(msgSource, locale);
        // Still unloaded means the source was null. The fixed text is returned without being
        // stored, so a later call can load the real message.
        if (!m_isMsgLoaded)
        {
            return orvex_wstring(NULL_MESSAGE_SOURCE_TEXT);
        }
    }
    return m_msgKeyOrText;
}

std::int32_t ErrorException::GetNativeErrorCode(DSI::IMessageSource* msgSource, const std::string& locale)
{
    if (!m_isMsgLoaded)
    {
        LoadMessage(msgSource, locale);
    }
    // With a null source this is the -1 that LoadMessage has just set, and a later successful load
    // replaces it.
    return m_nativeErrCode;
}

void ErrorException::LoadMessage(DSI::IMessageSource* msgSource, const std::string& locale)
{
    if (m_isMsgLoaded)
    {
        return;
    }
    if (!msgSource)
    {
        // The key stays, so that a later load with a real source still finds
        // the message; the caller is answered with the fixed text.
        m_nativeErrCode = -1;
        return;
    }

    // Results go into locals first: if the source throws, the key and the previous native code are
    // intact and the load can be repeated.
    orvex_wstring text;
    std::int32_t nativeErrCode = 0;
    if (m_hasMsgParams)
    {
        msgSource->LoadMessage(locale, m_msgKeyOrText, m_componentId, m_msgParams, text, nativeErrCode);
    }
    else
    {
        msgSource->LoadMessage(locale, m_msgKeyOrText, m_componentId, text, nativeErrCode);
    }
    // From here GetMessageKeyOrText() returns the text, and the key is gone once this function
    // ends. The flag is set last, after both results are in place.
    m_msgKeyOrText.Swap(text);
    m_nativeErrCode = nativeErrCode;
    m_isMsgLoaded = true;
}

} // namespace Support
} // namespace Orvex
