#pragma once

#include "ODBC/Diagnostics/DiagHeader.h"
#include "ODBC/Diagnostics/DiagRecord.h"
#include "Support/CriticalSection.h"
#include "Support/IWarningListener.h"

#include <sql.h>

#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IMessageSource;
}

namespace ODBC
{
class DataWarningOrError;

// The diagnostic area of one ODBC handle, and the warning listener through
// which the lower layers report while the handle's call runs. Every operation
// holds the manager's recursive lock; the manager never takes another lock
// than its own and the message source's.
class DiagManager : public Support::IWarningListener
{
public:
    // The locale comes from the driver's DriverLocale setting.
    DiagManager(
        DSI::IMessageSource* messageSource,
        const Support::orvex_wstring& serverName,
        const Support::orvex_wstring& connectionName);

    DiagManager(const DiagManager&) = delete;
    DiagManager& operator=(const DiagManager&) = delete;

    ~DiagManager() override;

    std::string GetLocale() const override;

    void PostError(
        Support::DiagState state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) override;
    void PostError(
        Support::DiagState state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        std::int64_t row,
        std::int32_t column) override;
    void PostError(
        const Support::SQLState& state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) override;
    void PostError(
        const Support::SQLState& state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        std::int64_t row,
        std::int32_t column) override;

    // A state outside the error states becomes the general error HY000; an
    // SQLSTATE the exception carries itself is kept in ODBC 2.x mode too.
    void PostError(Support::ErrorException& error) override;

    void PostPreformattedError(
        Support::DiagState state,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& text,
        std::int64_t row,
        std::int32_t column) override;
    void PostPreformattedError(
        const Support::SQLState& state,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& text,
        std::int64_t row,
        std::int32_t column) override;
    void PostPreformattedWarning(
        Support::DiagState state,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& text,
        std::int64_t row,
        std::int32_t column) override;
    void PostPreformattedWarning(
        const Support::SQLState& state,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& text,
        std::int64_t row,
        std::int32_t column) override;

    void PostWarning(
        Support::DiagState state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        std::int64_t row,
        std::int32_t column) override;
    void PostWarning(
        const Support::SQLState& state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        std::int64_t row,
        std::int32_t column) override;

    // The string-truncation warning of the ODBC component loads no message:
    // it shares the text cached for the current locale.
    void PostWarning(
        Support::DiagState state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) override;
    void PostWarning(
        const Support::SQLState& state,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) override;

    // Both forms post with row -1 and column -1.
    void PostWarning(Support::ErrorException& warning, Support::DiagState state) override;
    void PostWarning(Support::ErrorException& warning, const Support::SQLState& state) override;

    // Also reloads the cached truncation text, which the truncation warnings
    // already posted share.
    void SetLocale(const std::string& locale) override;

    // Empties the diagnostic area before an API call; the records go back to
    // the pool.
    void Clear();

    void PostDataWarningOrError(DataWarningOrError& condition);

    // The converters post this once per truncated cell, so it loads nothing.
    void PostTruncationWarning(DataWarningOrError& condition);

    DiagHeader& GetHeader() { return m_header; }

    bool Is2x() const;
    void SetIs2x(bool is2x);

    bool HasError() const;
    bool HasWarning() const;

    SQLSMALLINT GetNumberOfRecords() const;

    // In ODBC 2.x mode the argument is converted to its 2.x form first.
    bool HasRecordWithODBC3xState(const Support::SQLState& state) const;

    // Lengths of the message text count characters.
    SQLRETURN SQLGetDiagRecW(
        SQLSMALLINT recNumber,
        SQLWCHAR* sqlState,
        SQLINTEGER* nativeError,
        SQLWCHAR* messageText,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* textLength);

    // Lengths of string fields count bytes.
    SQLRETURN SQLGetDiagFieldW(
        SQLSMALLINT recNumber,
        SQLSMALLINT diagIdentifier,
        SQLPOINTER diagInfo,
        SQLSMALLINT bufferLength,
        SQLSMALLINT* stringLength);

private:
    typedef std::vector<std::unique_ptr<DiagRecord>> RecordList;

    // Records released by Clear, kept for reuse.
    typedef RecordList DiagRecordPool;

    DiagRecord* TakeRecord();

    void AddError(
        std::int64_t row,
        std::int32_t column,
        Support::DiagState state,
        const Support::SQLState& sqlState,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& text);

    // The recorded state is the given one below the error states, else 0.
    void AddWarning(
        std::int64_t row,
        std::int32_t column,
        Support::DiagState state,
        const Support::SQLState& sqlState,
        std::int32_t nativeErrCode,
        const Support::orvex_wstring& text,
        bool copyText);

    // The table SQLSTATE, in its 2.x form in ODBC 2.x mode.
    Support::SQLState GetStateForApplication(Support::DiagState state) const;

    void LoadText(
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>* msgParams,
        Support::orvex_wstring& text,
        std::int32_t& nativeErrCode);

    void LoadAndAddWarning(
        Support::DiagState state,
        const Support::SQLState& sqlState,
        std::int32_t componentId,
        const Support::orvex_wstring& msgKey,
        const std::vector<Support::orvex_wstring>* msgParams,
        std::int64_t row,
        std::int32_t column);

    // The keyed PostWarning form, with the warning's message parameters when it has any.
    template <typename State>
    void PostKeyedWarning(
        const Support::ErrorException& warning,
        const State& state,
        std::int64_t row,
        std::int32_t column);

    // What both PostWarning forms that take an exception do.
    template <typename State>
    void PostExceptionWarning(Support::ErrorException& warning, const State& state);

    void SortRecords();

    void GetField(
        SQLSMALLINT recNumber,
        SQLSMALLINT diagIdentifier,
        SQLSMALLINT bufferLength,
        bool isDiagField,
        SQLPOINTER out,
        bool& truncated,
        SQLSMALLINT* outLength);

    void GetStringField(
        const Support::orvex_wstring& text,
        SQLSMALLINT bufferLength,
        bool isDiagField,
        SQLPOINTER out,
        bool& truncated,
        SQLSMALLINT* outLength);

    DiagHeader m_header;

    Support::orvex_wstring m_serverName;

    Support::orvex_wstring m_connectionName;

    Support::orvex_wstring m_truncationText;

    std::int32_t m_truncationNativeErrCode;

    Support::SQLState m_truncationState;

    std::string m_locale;

    mutable Support::CriticalSection m_lock;

    RecordList m_records;

    DiagRecordPool m_recordPool;

    DSI::IMessageSource* m_messageSource;

    bool m_hasError;

    bool m_hasWarning;

    bool m_isSorted;

    bool m_is2x;
};
}
}
