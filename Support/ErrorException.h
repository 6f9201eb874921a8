#pragma once

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
namespace DSI {
class IMessageSource;
}

namespace Support {

// Component ids of the message files.
constexpr std::int32_t PREFORMATTED_COMPONENT_ID = 0;
constexpr std::int32_t ODBC_COMPONENT_ID = 1;
constexpr std::int32_t DSI_COMPONENT_ID = 2;
constexpr std::int32_t SUPPORT_COMPONENT_ID = 3;
constexpr std::int32_t SQLENGINE_COMPONENT_ID = 4;

// The identity of an error: a diagnostic state or an explicit SQLSTATE, the
// component whose message file holds the text, a message key with parameters,
// a native code and the row and column it belongs to. The text is loaded from
// a message source only when asked for. Thrown by value, caught by reference.
class ErrorException
{
public:
    ErrorException(
        DiagState stateKey,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1);

    ErrorException(
        DiagState stateKey,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1);

    ErrorException(
        const SQLState& customState,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1);

    ErrorException(
        const SQLState& customState,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1);

    // Preformatted: the text is given and never loaded. The flag carries no
    // meaning.
    ErrorException(
        bool preformatted,
        DiagState stateKey,
        std::int32_t nativeErrCode,
        const orvex_wstring& msgText,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1);

    ErrorException(
        bool preformatted,
        const SQLState& customState,
        std::int32_t nativeErrCode,
        const orvex_wstring& msgText,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1);

    // The same with a key written in the code: keys are ASCII and are read
    // as such whatever the application encoding.
    ErrorException(
        DiagState stateKey, std::int32_t componentId, const char* msgKey, std::int32_t rowNum = -1, std::int32_t colNum = -1)
        : ErrorException(stateKey, componentId, AsciiKey(msgKey), rowNum, colNum)
    {
    }

    ErrorException(
        DiagState stateKey,
        std::int32_t componentId,
        const char* msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1)
        : ErrorException(stateKey, componentId, AsciiKey(msgKey), msgParams, rowNum, colNum)
    {
    }

    ErrorException(
        const SQLState& customState,
        std::int32_t componentId,
        const char* msgKey,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1)
        : ErrorException(customState, componentId, AsciiKey(msgKey), rowNum, colNum)
    {
    }

    ErrorException(
        const SQLState& customState,
        std::int32_t componentId,
        const char* msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int32_t rowNum = -1,
        std::int32_t colNum = -1)
        : ErrorException(customState, componentId, AsciiKey(msgKey), msgParams, rowNum, colNum)
    {
    }

    virtual ~ErrorException();

    // A key or other ASCII text of the code as a string.
    static orvex_wstring AsciiKey(const char* key);

    DiagState GetStateKey() const { return m_stateKey; }
    void SetStateKey(DiagState stateKey) { m_stateKey = stateKey; }
    std::int32_t GetComponentId() const { return m_componentId; }
    std::int32_t GetRowNumber() const { return m_rowNum; }
    std::int32_t GetColumnNumber() const { return m_colNum; }

    // Only the first (innermost) position given is kept.
    void SetRowNumber(std::int32_t rowNum);
    void SetColumnNumber(std::int32_t colNum);

    bool HasMessageParams() const { return m_hasMsgParams; }
    bool HasPreformattedMessage() const { return m_hasPreformattedMsg; }
    bool IsMessageLoaded() const { return m_isMsgLoaded; }
    const std::vector<orvex_wstring>& GetMessageParams() const { return m_msgParams; }
    bool HasCustomState() const { return m_customState.IsSet(); }
    SQLState GetCustomState() const { return m_customState; }

    const orvex_wstring& GetMessageKeyOrText() const { return m_msgKeyOrText; }
    void GetMessageKeyOrText(orvex_wstring& out) const { out = m_msgKeyOrText; }

    orvex_wstring GetMessageText(DSI::IMessageSource* msgSource, const std::string& locale);
    std::int32_t GetNativeErrorCode(DSI::IMessageSource* msgSource, const std::string& locale);

    void LoadMessage(DSI::IMessageSource* msgSource, const std::string& locale);

    // The text given in place of a message when there is no message source.
    static const char* const NULL_MESSAGE_SOURCE_TEXT;

private:
    DiagState m_stateKey;
    SQLState m_customState;
    std::int32_t m_componentId;
    std::int32_t m_nativeErrCode;
    orvex_wstring m_msgKeyOrText;
    std::vector<orvex_wstring> m_msgParams;
    std::int32_t m_rowNum;
    std::int32_t m_colNum;
    bool m_hasMsgParams;
    bool m_hasPreformattedMsg;
    bool m_isMsgLoaded;
};

} // namespace Support
} // namespace Orvex
