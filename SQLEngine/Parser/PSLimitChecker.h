/*
 * Holds the SQL limits of a data source together with the counters needed to test a statement
 * against them while it is being parsed. ParserLimits is the plain data; the Check methods take a
 * text, size or count from the caller, while the Increment methods take none because the checker
 * keeps those running counts itself. PSParseTreeBuilder checks the statement length before it
 * makes its scanner and then offers the checker to the grammar through GetLimitChecker.
 */
#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <set>

namespace Orvex {
namespace DSI {
class IConnection;
}

namespace SQLEngine {

// The SQL limits of the data source that a statement must keep, read once
// from the connection; 0 means no limit. With limits ignored only the
// identifier length is checked.
class PSLimitChecker
{
public:
    // Every number starts at 0, so a field that is never filled in sets no limit. Counts and name
    // lengths are 16 bits wide, literal, index, row and statement sizes 32 bits.
    struct ParserLimits
    {
        Support::orvex_wstring m_keywordList;
        std::uint32_t m_maxBinaryLiteralLen = 0;
        std::uint32_t m_maxCharLiteralLen = 0;
        std::uint32_t m_maxIndexSize = 0;
        std::uint32_t m_maxRowSize = 0;
        std::uint32_t m_maxStatementLen = 0;
        std::uint16_t m_maxCatalogNameLen = 0;
        std::uint16_t m_maxColumnNameLen = 0;
        std::uint16_t m_maxColumnsInGroupBy = 0;
        std::uint16_t m_maxColumnsInOrderBy = 0;
        std::uint16_t m_maxColumnsInSelect = 0;
        std::uint16_t m_maxColumnsInTable = 0;
        std::uint16_t m_maxCursorNameLen = 0;
        std::uint16_t m_maxIdentifierLen = 0;
        std::uint16_t m_maxProcedureNameLen = 0;
        std::uint16_t m_maxSchemaNameLen = 0;
        std::uint16_t m_maxTableNameLen = 0;
        std::uint16_t m_maxTablesInSelect = 0;
        std::uint16_t m_maxUserNameLen = 0;
    };

    PSLimitChecker(DSI::IConnection* connection, bool parseVendorStrings, bool ignoreLimits);

    // The reference points into the checker and must not be used after the checker is gone.
    const ParserLimits& GetParserLimits() const { return m_limits; }
    bool GetParseVendorStrings() const { return m_parseVendorStrings; }
    void Reset();

    // The checks return nothing, so a caller that gets control back goes on as if the limit were
    // kept, as the PSParseTreeBuilder constructor does.
    void CheckMaxBinaryLiteralLen(const Support::orvex_wstring& text) const;
    void CheckMaxCharLiteralLen(const Support::orvex_wstring& text) const;
    void CheckMaxIndexSize(std::uint32_t size) const;
    void CheckMaxRowSize(std::uint32_t size) const;
    // PSParseTreeBuilder passes UTF-16 code units here, not the UTF-8 bytes that its scanner
    // reads.
    void CheckMaxStatementLen(std::uint32_t length) const;
    void CheckMaxCatalogNameLen(const Support::orvex_wstring& text) const;
    void CheckMaxColumnNameLen(const Support::orvex_wstring& text) const;
    void CheckMaxColumnsInGroupBy(std::uint16_t count) const;
    void CheckMaxColumnsInOrderBy(std::uint16_t count) const;
    void CheckMaxColumnsInSelect(std::uint16_t count) const;
    void CheckMaxColumnsInTable(std::uint16_t count) const;
    void CheckMaxCursorNameLen(const Support::orvex_wstring& text) const;
    void CheckMaxIdentifierLen(const Support::orvex_wstring& text) const;
    void CheckMaxProcedureNameLen(const Support::orvex_wstring& text) const;
    void CheckMaxSchemaNameLen(const Support::orvex_wstring& text) const;
    void CheckMaxTableNameLen(const Support::orvex_wstring& text) const;
    void CheckMaxTablesInSelect(std::uint16_t count) const;
    void CheckMaxUserNameLen(const Support::orvex_wstring& text) const;
    void CheckKeywordViolation(const Support::orvex_wstring& text) const;

    void IncrementSelectListColumnsCount();
    void IncrementOrderByColumnsCount();
    void IncrementGroupByColumnsCount();
    void IncrementTableColumnsCount();
    void IncrementTablesInSelectCount();

private:
    void InitializeLimits(bool ignoreLimits);
    void TokenizeKeywords();

    ParserLimits m_limits;
    std::set<Support::orvex_wstring> m_reservedKeywords;
    // This pointer and the counters and flags below have no default value, so the constructor must
    // set them.
    DSI::IConnection* m_connection;
    std::uint16_t m_selectListColumns;
    std::uint16_t m_orderByColumns;
    std::uint16_t m_groupByColumns;
    std::uint16_t m_tableColumns;
    std::uint16_t m_tablesInSelect;
    bool m_parseVendorStrings;
    bool m_ignoreLimits;
};

} // namespace SQLEngine
} // namespace Orvex
