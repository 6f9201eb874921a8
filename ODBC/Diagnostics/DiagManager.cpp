/*
 * Collects the errors and warnings posted to it and serves them to the application through
 * SQLGetDiagRecW and SQLGetDiagFieldW. A post settles the message text, the native code and the
 * SQLSTATE, then takes a record from the pool or a new one, fills it and raises the error or
 * warning flag. Sorting waits until a record is read, and posting marks the order stale. Clear
 * moves the records back to the pool for reuse. One lock guards this state; public methods call
 * one another while holding it, so it has to be re-entrant.
 */
#include "ODBC/Diagnostics/DiagManager.h"

#include "DSI/IMessageSource.h"
#include "ODBC/Diagnostics/StateUtilities.h"
#include "ODBC/Exceptions/DataWarningOrError.h"
#include "ODBC/Utilities/OrvexWStringHelper.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"

#include <sqlext.h>

#include <algorithm>
#include <iterator>
#include <string>

using namespace Orvex::ODBC;
using namespace Orvex::Support;

namespace
{
// SetLocale loads this message ahead of time, so a fetch that truncates many values need not look
// it up for each one.
const char* const TRUNCATION_WARNING_KEY = "StrRightTruncWarn";

// The SQLSTATE written by SQLGetDiagRecW: five characters and a terminator.
const SQLSMALLINT SQLSTATE_BUFFER_LENGTH = 6;

// Depends on the order of the DiagState enumerators: errors run from DIAG_07001 up to, but not
// including, DIAG_STATE_COUNT, while AddWarning takes DIAG_01000 up to DIAG_07001 as the warnings.
// A new state has to go into the right stretch.
bool IsErrorState(DiagState state)
{
    return (DIAG_07001 <= state) && (state < DIAG_STATE_COUNT);
}

// Must name the same identifiers as the first switch in DiagManager::GetField. SQLGetDiagFieldW
// skips the record number check for them, so one missing there would index m_records with an
// unchecked number.
bool IsHeaderField(SQLSMALLINT diagIdentifier)
{
    switch (diagIdentifier)
    {
        case SQL_DIAG_NUMBER:
        case SQL_DIAG_ROW_COUNT:
        case SQL_DIAG_DYNAMIC_FUNCTION:
        case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
        case SQL_DIAG_CURSOR_ROW_COUNT:
            return true;
        default:
            return false;
    }
}

// T fixes how many bytes land in the application's buffer, so callers name it to match the ODBC
// type of the field: SQLLEN for row counts, SQLINTEGER for the native code. A null buffer is
// skipped.
template <typename T>
void WriteNumber(SQLPOINTER out, T value)
{
    if (nullptr != out)
    {
        *static_cast<T*>(out) = value;
    }
}
}

// m_is2x starts true, so enumerated states are reported in ODBC 2.x form until SetIs2x(false).
// m_truncationState stays in 3.x form, which for 01004 is also the 2.x code. SetLocale runs in the
// body because it needs m_messageSource and fills the truncation text and native code.
DiagManager::DiagManager(
    DSI::IMessageSource* messageSource,
    const orvex_wstring& serverName,
    const orvex_wstring& connectionName) :
    m_serverName(serverName),
    m_connectionName(connectionName),
    m_truncationNativeErrCode(-1),
    m_truncationState(StateUtilities::GetODBC3xState(DIAG_01004)),
    m_messageSource(messageSource),
    m_hasError(false),
    m_hasWarning(false),
    m_isSorted(false),
    m_is2x(true)
{
    SetLocale(OrvexSettingReader::GetDriverLocale());
}

DiagManager::~DiagManager()
{
    Clear();
}

std::string DiagManager::GetLocale() const
{
    CriticalSectionLock lock(m_lock);
    return m_locale;
}

void DiagManager::SetLocale(const std::string& locale)
{
    CriticalSectionLock lock(m_lock);
    m_locale = locale;
    LoadText(ODBC_COMPONENT_ID, TRUNCATION_WARNING_KEY, nullptr, m_truncationText, m_truncationNativeErrCode);
}

// The keyed PostError overloads wrap their arguments in an ErrorException so that one overload
// settles text, native code and state for all of them.
void DiagManager::PostError(
    DiagState state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams,
    std::int64_t row,
    std::int32_t column)
{
    ErrorException error(state, componentId, msgKey, msgParams, static_cast<std::int32_t>(row), column);
    PostError(error);
}

void DiagManager::PostError(
    DiagState state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    std::int64_t row,
    std::int32_t column)
{
    ErrorException error(state, componentId, msgKey, static_cast<std::int32_t>(row), column);
    PostError(error);
}

void DiagManager::PostError(
    const SQLState& state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams,
    std::int64_t row,
    std::int32_t column)
{
    ErrorException error(state, componentId, msgKey, msgParams, static_cast<std::int32_t>(row), column);
    PostError(error);
}

void DiagManager::PostError(
    const SQLState& state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    std::int64_t row,
    std::int32_t column)
{
    ErrorException error(state, componentId, msgKey, static_cast<std::int32_t>(row), column);
    PostError(error);
}

// A state outside the error range, such as DIAG_01004, is first replaced by DIAG_HY000. A custom
// state then goes to the application exactly as given, with no 2.x conversion; without one, the
// enumerated state is converted if need be.
void DiagManager::PostError(ErrorException& error)
{
    CriticalSectionLock lock(m_lock);
    const DiagState state = IsErrorState(error.GetStateKey()) ? error.GetStateKey() : DIAG_HY000;
    const orvex_wstring text = error.GetMessageText(m_messageSource, m_locale);
    const std::int32_t nativeErrCode = error.GetNativeErrorCode(m_messageSource, m_locale);
    const SQLState sqlState = error.HasCustomState() ? error.GetCustomState() : GetStateForApplication(state);
    AddError(error.GetRowNumber(), error.GetColumnNumber(), state, sqlState, nativeErrCode, text);
}

void DiagManager::PostPreformattedError(
    DiagState state,
    std::int32_t nativeErrCode,
    const orvex_wstring& text,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    const DiagState clamped = IsErrorState(state) ? state : DIAG_HY000;
    AddError(row, column, clamped, GetStateForApplication(clamped), nativeErrCode, text);
}

void DiagManager::PostPreformattedError(
    const SQLState& state,
    std::int32_t nativeErrCode,
    const orvex_wstring& text,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    // A bare SQLState comes with no enumerator, so the record is filed under DIAG_HY000 while the
    // application still sees the given state.
    AddError(row, column, DIAG_HY000, state, nativeErrCode, text);
}

void DiagManager::PostPreformattedWarning(
    DiagState state,
    std::int32_t nativeErrCode,
    const orvex_wstring& text,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    AddWarning(row, column, state, GetStateForApplication(state), nativeErrCode, text, true);
}

void DiagManager::PostPreformattedWarning(
    const SQLState& state,
    std::int32_t nativeErrCode,
    const orvex_wstring& text,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    AddWarning(row, column, DIAG_01000, state, nativeErrCode, text, true);
}

void DiagManager::PostWarning(
    DiagState state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    LoadAndAddWarning(state, GetStateForApplication(state), componentId, msgKey, nullptr, row, column);
}

void DiagManager::PostWarning(
    const SQLState& state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    LoadAndAddWarning(DIAG_01000, state, componentId, msgKey, nullptr, row, column);
}

void DiagManager::PostWarning(
    DiagState state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    // Truncation is recognised by component and key and answered with the preloaded text, so
    // msgParams is not used on this path and no message is loaded. The other PostWarning overloads
    // have no such shortcut.
    if ((ODBC_COMPONENT_ID == componentId) && (orvex_wstring(TRUNCATION_WARNING_KEY) == msgKey))
    {
        AddWarning(
            row,
            column,
            state,
            StateUtilities::GetODBC3xState(state),
            m_truncationNativeErrCode,
            m_truncationText,
            false);
        return;
    }
    LoadAndAddWarning(state, GetStateForApplication(state), componentId, msgKey, &msgParams, row, column);
}

void DiagManager::PostWarning(
    const SQLState& state,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>& msgParams,
    std::int64_t row,
    std::int32_t column)
{
    CriticalSectionLock lock(m_lock);
    LoadAndAddWarning(DIAG_01000, state, componentId, msgKey, &msgParams, row, column);
}

// State is DiagState or SQLState and selects the matching PostWarning overload. The split on
// HasMessageParams keeps a warning without parameters on the overload that loads its text without
// them.
template <typename State>
void DiagManager::PostKeyedWarning(
    const ErrorException& warning,
    const State& state,
    std::int64_t row,
    std::int32_t column)
{
    if (warning.HasMessageParams())
    {
        PostWarning(
            state, warning.GetComponentId(), warning.GetMessageKeyOrText(), warning.GetMessageParams(), row, column);
    }
    else
    {
        PostWarning(state, warning.GetComponentId(), warning.GetMessageKeyOrText(), row, column);
    }
}

template <typename State>
void DiagManager::PostExceptionWarning(ErrorException& warning, const State& state)
{
    CriticalSectionLock lock(m_lock);
    // A loaded exception holds its text in place of its key, so it is posted
    // as text like a preformatted one.
    if (warning.HasPreformattedMessage() || warning.IsMessageLoaded())
    {
        const std::int32_t nativeErrCode = warning.GetNativeErrorCode(m_messageSource, m_locale);
        PostPreformattedWarning(state, nativeErrCode, warning.GetMessageKeyOrText(), -1, -1);
    }
    else
    {
        PostKeyedWarning(warning, state, -1, -1);
    }
}

void DiagManager::PostWarning(ErrorException& warning, DiagState state)
{
    PostExceptionWarning(warning, state);
}

void DiagManager::PostWarning(ErrorException& warning, const SQLState& state)
{
    PostExceptionWarning(warning, state);
}

// Unlike PostExceptionWarning, which posts -1 for both, this keeps the condition's own row and
// column, so the application can tell which value was affected.
void DiagManager::PostDataWarningOrError(DataWarningOrError& condition)
{
    if (condition.IsError())
    {
        PostError(condition);
    }
    else
    {
        PostKeyedWarning(
            condition, condition.GetStateKey(), condition.GetRowNumber(), condition.GetColumnNumber());
    }
}

// Short path for truncation that skips AddWarning: no text is loaded, no state is converted and
// the condition's state is filed without a range check. The two assignments at the end repeat what
// AddWarning does and have to stay in step with it.
void DiagManager::PostTruncationWarning(DataWarningOrError& condition)
{
    CriticalSectionLock lock(m_lock);
    TakeRecord()->InitializeRecord(
        condition.GetRowNumber(),
        condition.GetColumnNumber(),
        condition.GetStateKey(),
        m_truncationState,
        m_truncationNativeErrCode,
        m_truncationText,
        false);
    m_isSorted = false;
    m_hasWarning = true;
}

void DiagManager::Clear()
{
    CriticalSectionLock lock(m_lock);
    // Each post raises one of the flags, so with both down there are no records to move; the
    // method then returns with the header numbers untouched as well.
    if (!m_hasError && !m_hasWarning)
    {
        return;
    }
    // An empty pool can take the whole vector in one swap; otherwise the records are moved across
    // one by one, which leaves null pointers behind for clear() to remove. After three posts and a
    // Clear with an empty pool, the pool holds three records and m_records none.
    if (m_recordPool.empty())
    {
        m_records.swap(m_recordPool);
    }
    else
    {
        std::move(m_records.begin(), m_records.end(), std::back_inserter(m_recordPool));
        m_records.clear();
    }
    m_header.Reset();
    m_hasError = false;
    m_hasWarning = false;
    m_isSorted = false;
}

bool DiagManager::Is2x() const
{
    CriticalSectionLock lock(m_lock);
    return m_is2x;
}

// Applies to states posted from now on; records already stored keep the form they were given.
void DiagManager::SetIs2x(bool is2x)
{
    CriticalSectionLock lock(m_lock);
    m_is2x = is2x;
}

bool DiagManager::HasError() const
{
    CriticalSectionLock lock(m_lock);
    return m_hasError;
}

bool DiagManager::HasWarning() const
{
    CriticalSectionLock lock(m_lock);
    return m_hasWarning;
}

SQLSMALLINT DiagManager::GetNumberOfRecords() const
{
    CriticalSectionLock lock(m_lock);
    // Record numbers are 16-bit: a longer list must not wrap to a negative count.
    return static_cast<SQLSMALLINT>(std::min<std::size_t>(m_records.size(), INT16_MAX));
}

bool DiagManager::HasRecordWithODBC3xState(const SQLState& state) const
{
    CriticalSectionLock lock(m_lock);
    // Enumerated states were converted when posted, so the 3.x state asked for gets the same
    // conversion before the comparison.
    const SQLState wanted = m_is2x ? StateUtilities::ConvertODBC3xTo2xState(state) : state;
    return std::any_of(
        m_records.begin(),
        m_records.end(),
        [&wanted](const std::unique_ptr<DiagRecord>& record) { return record->GetSqlState() == wanted; });
}

// Failures show only in the return code and post nothing, since a new record would alter the list
// being read. With two records, number 0 gives SQL_ERROR, 2 reads index 1 and 3 gives SQL_NO_DATA.
SQLRETURN DiagManager::SQLGetDiagRecW(
    SQLSMALLINT recNumber,
    SQLWCHAR* sqlState,
    SQLINTEGER* nativeError,
    SQLWCHAR* messageText,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* textLength)
{
    CriticalSectionLock lock(m_lock);
    try
    {
        if (recNumber <= 0)
        {
            return SQL_ERROR;
        }
        if (static_cast<std::size_t>(recNumber) > m_records.size())
        {
            return SQL_NO_DATA;
        }
        // Has to come before the index is used, because sorting changes which record stands at
        // each position.
        SortRecords();
        const DiagRecord& record = *m_records[recNumber - 1];
        if (nullptr != nativeError)
        {
            *nativeError = record.GetNativeError();
        }
        if (nullptr != sqlState)
        {
            // A separate flag, so only a cut message text can turn the result into
            // SQL_SUCCESS_WITH_INFO.
            bool stateTruncated = false;
            GetStringField(
                orvex_wstring(record.GetSqlState().c_str()),
                SQLSTATE_BUFFER_LENGTH,
                false,
                sqlState,
                stateTruncated,
                nullptr);
        }
        bool truncated = false;
        if ((nullptr != messageText) || (nullptr != textLength))
        {
            GetStringField(record.GetMessage(), bufferLength, false, messageText, truncated, textLength);
        }
        return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    catch (ErrorException&)
    {
        return SQL_ERROR;
    }
}

SQLRETURN DiagManager::SQLGetDiagFieldW(
    SQLSMALLINT recNumber,
    SQLSMALLINT diagIdentifier,
    SQLPOINTER diagInfo,
    SQLSMALLINT bufferLength,
    SQLSMALLINT* stringLength)
{
    CriticalSectionLock lock(m_lock);
    try
    {
        // Header identifiers ignore recNumber and work with no records at all: SQL_DIAG_NUMBER
        // then writes 0 and returns SQL_SUCCESS.
        if (!IsHeaderField(diagIdentifier))
        {
            if (recNumber <= 0)
            {
                return SQL_ERROR;
            }
            if (static_cast<std::size_t>(recNumber) > m_records.size())
            {
                return SQL_NO_DATA;
            }
        }
        bool truncated = false;
        GetField(recNumber, diagIdentifier, bufferLength, true, diagInfo, truncated, stringLength);
        return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    catch (ErrorException&)
    {
        return SQL_ERROR;
    }
}

// The returned record is already the last one in m_records. A pooled record may still hold its
// previous contents, so the caller must run InitializeRecord on it at once. The pointer stays good
// when the vector grows, since the vector holds only unique_ptrs.
DiagRecord* DiagManager::TakeRecord()
{
    // With one pooled record and an empty list, swapping the vectors moves it without any
    // allocation. With three pooled, the last is moved over and two remain.
    if (m_records.empty() && (1 == m_recordPool.size()))
    {
        m_records.swap(m_recordPool);
    }
    else if (!m_recordPool.empty())
    {
        m_records.push_back(std::move(m_recordPool.back()));
        m_recordPool.pop_back();
    }
    else
    {
        m_records.push_back(std::unique_ptr<DiagRecord>(new DiagRecord()));
    }
    return m_records.back().get();
}

void DiagManager::AddError(
    std::int64_t row,
    std::int32_t column,
    DiagState state,
    const SQLState& sqlState,
    std::int32_t nativeErrCode,
    const orvex_wstring& text)
{
    TakeRecord()->InitializeRecord(row, column, state, sqlState, nativeErrCode, text, true);
    m_isSorted = false;
    m_hasError = true;
}

void DiagManager::AddWarning(
    std::int64_t row,
    std::int32_t column,
    DiagState state,
    const SQLState& sqlState,
    std::int32_t nativeErrCode,
    const orvex_wstring& text,
    bool copyText)
{
    // Only the filed state is limited to the warning range; sqlState is passed on as it came. A
    // warning posted with DIAG_HY000 is filed as DIAG_01000 yet still shows its own SQLSTATE.
    const DiagState recorded = ((DIAG_01000 <= state) && (state < DIAG_07001)) ? state : DIAG_01000;
    TakeRecord()->InitializeRecord(row, column, recorded, sqlState, nativeErrCode, text, copyText);
    m_isSorted = false;
    m_hasWarning = true;
}

// Maps the enumerator to its 3.x code first, as the 2.x code is derived from that: HY000 becomes
// S1000 for a 2.x application.
SQLState DiagManager::GetStateForApplication(DiagState state) const
{
    const SQLState odbc3xState = StateUtilities::GetODBC3xState(state);
    return m_is2x ? StateUtilities::ConvertODBC3xTo2xState(odbc3xState) : odbc3xState;
}

// Reads m_locale without locking, so callers hold m_lock. The native code starts at -1 and stays
// there when there is no message source, in which case a fixed text stands in for the message.
void DiagManager::LoadText(
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>* msgParams,
    orvex_wstring& text,
    std::int32_t& nativeErrCode)
{
    nativeErrCode = -1;
    if (nullptr == m_messageSource)
    {
        text = orvex_wstring(ErrorException::NULL_MESSAGE_SOURCE_TEXT);
    }
    else if (nullptr == msgParams)
    {
        m_messageSource->LoadMessage(m_locale, msgKey, componentId, text, nativeErrCode);
    }
    else
    {
        m_messageSource->LoadMessage(m_locale, msgKey, componentId, *msgParams, text, nativeErrCode);
    }
}

void DiagManager::LoadAndAddWarning(
    DiagState state,
    const SQLState& sqlState,
    std::int32_t componentId,
    const orvex_wstring& msgKey,
    const std::vector<orvex_wstring>* msgParams,
    std::int64_t row,
    std::int32_t column)
{
    orvex_wstring text;
    std::int32_t nativeErrCode = -1;
    LoadText(componentId, msgKey, msgParams, text, nativeErrCode);
    AddWarning(row, column, state, sqlState, nativeErrCode, text, true);
}

void DiagManager::SortRecords()
{
    // Posting clears m_isSorted, so repeated reads of an unchanged list sort once. Fewer than two
    // records need no order.
    if (m_isSorted || (m_records.size() < 2))
    {
        return;
    }
    for (const std::unique_ptr<DiagRecord>& record : m_records)
    {
        record->UpdateRank();
    }
    // Stable, so records of equal row and rank stay in posting order.
    std::stable_sort(
        m_records.begin(),
        m_records.end(),
        [](const std::unique_ptr<DiagRecord>& left, const std::unique_ptr<DiagRecord>& right)
        { return DiagRecord::RecordCompare(left.get(), right.get()); });
    m_isSorted = true;
}

void DiagManager::GetField(
    SQLSMALLINT recNumber,
    SQLSMALLINT diagIdentifier,
    SQLSMALLINT bufferLength,
    bool isDiagField,
    SQLPOINTER out,
    bool& truncated,
    SQLSMALLINT* outLength)
{
    CriticalSectionLock lock(m_lock);
    switch (diagIdentifier)
    {
        case SQL_DIAG_NUMBER:
            WriteNumber<SQLINTEGER>(out, static_cast<SQLINTEGER>(m_records.size()));
            return;
        case SQL_DIAG_ROW_COUNT:
            WriteNumber<SQLLEN>(out, m_header.GetRowCount());
            return;
        case SQL_DIAG_DYNAMIC_FUNCTION:
            GetStringField(
                orvex_wstring(m_header.GetDynamicFunction()), bufferLength, isDiagField, out, truncated, outLength);
            return;
        case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
            WriteNumber<SQLINTEGER>(out, m_header.GetDynamicFunctionCode());
            return;
        case SQL_DIAG_CURSOR_ROW_COUNT:
            WriteNumber<SQLLEN>(out, m_header.GetCursorRowCount());
            return;
        default:
            break;
    }

    // Both callers have checked the record number of every other identifier.
    SortRecords();
    const DiagRecord& record = *m_records[recNumber - 1];
    switch (diagIdentifier)
    {
        case SQL_DIAG_SQLSTATE:
            GetStringField(
                orvex_wstring(record.GetSqlState().c_str()), bufferLength, isDiagField, out, truncated, outLength);
            break;
        case SQL_DIAG_NATIVE:
            WriteNumber<SQLINTEGER>(out, record.GetNativeError());
            break;
        case SQL_DIAG_MESSAGE_TEXT:
            GetStringField(record.GetMessage(), bufferLength, isDiagField, out, truncated, outLength);
            break;
        case SQL_DIAG_CLASS_ORIGIN:
            GetStringField(
                orvex_wstring(StateUtilities::GetClassOrigin(record.GetSqlState())),
                bufferLength,
                isDiagField,
                out,
                truncated,
                outLength);
            break;
        case SQL_DIAG_SUBCLASS_ORIGIN:
            GetStringField(
                orvex_wstring(StateUtilities::GetSubclassOrigin(record.GetState())),
                bufferLength,
                isDiagField,
                out,
                truncated,
                outLength);
            break;
        case SQL_DIAG_CONNECTION_NAME:
            GetStringField(m_connectionName, bufferLength, isDiagField, out, truncated, outLength);
            break;
        case SQL_DIAG_SERVER_NAME:
            GetStringField(m_serverName, bufferLength, isDiagField, out, truncated, outLength);
            break;
        case SQL_DIAG_ROW_NUMBER:
            WriteNumber<SQLLEN>(out, record.GetRowNumber());
            break;
        case SQL_DIAG_COLUMN_NUMBER:
            WriteNumber<SQLINTEGER>(out, record.GetColumnNumber());
            break;
        // An unknown identifier is refused by exception, which SQLGetDiagFieldW turns into
        // SQL_ERROR.
        default:
            throw ErrorException(
                DIAG_HY000,
                ODBC_COMPONENT_ID,
                "InvalidDiagIdent",
                std::vector<orvex_wstring>(1, orvex_wstring(std::to_string(diagIdentifier))));
    }
}

// isDiagField chooses the unit of the lengths: ODBC counts bytes in SQLGetDiagFieldW and
// characters in SQLGetDiagRecW. With a two-byte SQLWCHAR, a five-character SQLSTATE has length 10
// in the first and 5 in the second.
void DiagManager::GetStringField(
    const orvex_wstring& text,
    SQLSMALLINT bufferLength,
    bool isDiagField,
    SQLPOINTER out,
    bool& truncated,
    SQLSMALLINT* outLength)
{
    // ODBC marks binary data by a negative length, as SQL_LEN_BINARY_ATTR(10) gives -110, and the
    // fields written here are text.
    if (bufferLength < 0)
    {
        throw ErrorException(DIAG_HY000, ODBC_COMPONENT_ID, "NoBinaryDiagFields");
    }
    OrvexWStringHelper::ExtractWStringForODBCReturnValue(
        text, !isDiagField, static_cast<SQLWCHAR*>(out), bufferLength, outLength, nullptr, &truncated);
}
