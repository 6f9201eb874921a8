#pragma once

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

#include <sql.h>

#include <cstdint>

namespace Orvex
{
namespace ODBC
{
// One status record of a diagnostic area. Records are recycled by their
// manager, so InitializeRecord overwrites every field.
class DiagRecord
{
public:
    DiagRecord();

    DiagRecord(const DiagRecord&) = delete;
    DiagRecord& operator=(const DiagRecord&) = delete;

    // With copyText the record keeps its own copy of the text; without it the
    // record points at the given text, which must outlive the record's use
    // (the manager's cached truncation text, which follows its locale).
    void InitializeRecord(
        SQLLEN rowNumber,
        SQLINTEGER columnNumber,
        Support::DiagState state,
        const Support::SQLState& sqlState,
        SQLINTEGER nativeError,
        const Support::orvex_wstring& text,
        bool copyText);

    void UpdateRank();

    SQLLEN GetRowNumber() const { return m_rowNumber; }
    SQLINTEGER GetColumnNumber() const { return m_columnNumber; }
    Support::DiagState GetState() const { return m_state; }
    const Support::SQLState& GetSqlState() const { return m_sqlState; }
    std::int32_t GetRank() const { return m_rank; }
    SQLINTEGER GetNativeError() const { return m_nativeError; }
    const Support::orvex_wstring& GetMessage() const { return *m_message; }

    // Class 01: 0 for an ODBC-specific state, else 1. Class 02: 100. Others:
    // 250 for the transaction and connection-rollback states, else 200; plus
    // 1 when the state is not ODBC-specific.
    static std::int32_t GetSqlStateRank(const Support::SQLState& sqlState, Support::DiagState state);

    // Reading order: ascending row number, then descending rank.
    static bool RecordCompare(const DiagRecord* left, const DiagRecord* right);

private:
    Support::orvex_wstring m_ownMessage;

    const Support::orvex_wstring* m_message;

    SQLLEN m_rowNumber;

    SQLINTEGER m_columnNumber;

    Support::DiagState m_state;

    Support::SQLState m_sqlState;

    std::int32_t m_rank;

    SQLINTEGER m_nativeError;
};
}
}
