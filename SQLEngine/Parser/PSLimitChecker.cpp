/*
 * Checks parts of a statement against limits that the connection reports as properties. The
 * constructor reads the limits and, unless they are to be ignored, splits the reserved keyword
 * list into a set of upper-case words. Text checks compare a length and number checks a value; a
 * breach throws SESqlErrorException. The Increment methods raise running counters and pass each
 * new count to the matching check, so the error comes at the first item over the limit. Reset
 * clears the counters and leaves limits and keywords alone.
 */
#include "SQLEngine/Parser/PSLimitChecker.h"

#include "DSI/IConnection.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

namespace {

Support::orvex_wstring Decimal(std::uint32_t value)
{
    return Support::ErrorException::AsciiKey(std::to_string(value).c_str());
}

// Callers use the result at once, so the connection must have an attribute for each key asked for.
Support::AttributeData* Property(DSI::IConnection* connection, int key)
{
    return connection->GetProperty(static_cast<DSI::DSIConnPropertyKey>(key));
}

// A text is refused when it is longer than the limit; reaching it is allowed.
void CheckText(bool active, std::uint32_t limit, const Support::orvex_wstring& text, SESqlErrorType type)
{
    if (active && static_cast<std::uint32_t>(text.GetLength()) > limit)
    {
        // The message parameters are the text, then the limit in decimal.
        throw SESqlErrorException(SESqlError(type), {text, Decimal(limit)});
    }
}

// Reaching the limit is allowed here too: with a limit of 16, the value 16 passes and 17 throws.
// The message gets the limit but not the value.
void CheckNumber(bool active, std::uint32_t limit, std::uint32_t value, SESqlErrorType type)
{
    if (active && value > limit)
    {
        throw SESqlErrorException(SESqlError(type), {Decimal(limit)});
    }
}

} // namespace

PSLimitChecker::PSLimitChecker(DSI::IConnection* connection, bool parseVendorStrings, bool ignoreLimits)
    : m_connection(connection),
      m_selectListColumns(0),
      m_orderByColumns(0),
      m_groupByColumns(0),
      m_tableColumns(0),
      m_tablesInSelect(0),
      m_parseVendorStrings(parseVendorStrings),
      m_ignoreLimits(ignoreLimits)
{
    InitializeLimits(ignoreLimits);
    if (!ignoreLimits)
    {
        // Needs the keyword list that InitializeLimits has just stored. When limits are ignored
        // the set stays empty, and CheckKeywordViolation returns at once.
        TokenizeKeywords();
    }
}

void PSLimitChecker::InitializeLimits(bool ignoreLimits)
{
    // Read before the early return because CheckMaxIdentifierLen applies even when limits are
    // ignored. The checks on the limits below are switched off in that case, so those need not be
    // read.
    m_limits.m_maxIdentifierLen = Property(m_connection, 76)->GetUInt16Value();
    if (ignoreLimits)
    {
        return;
    }
    const Support::orvex_wstring* keywords = Property(m_connection, 62)->GetWStringValue();
    m_limits.m_keywordList = nullptr == keywords ? Support::orvex_wstring() : *keywords;
    m_limits.m_maxBinaryLiteralLen = Property(m_connection, 65)->GetUInt32Value();
    m_limits.m_maxCharLiteralLen = Property(m_connection, 67)->GetUInt32Value();
    m_limits.m_maxIndexSize = Property(m_connection, 77)->GetUInt32Value();
    m_limits.m_maxRowSize = Property(m_connection, 79)->GetUInt32Value();
    m_limits.m_maxStatementLen = Property(m_connection, 82)->GetUInt32Value();
    m_limits.m_maxCatalogNameLen = Property(m_connection, 66)->GetUInt16Value();
    m_limits.m_maxColumnNameLen = Property(m_connection, 68)->GetUInt16Value();
    m_limits.m_maxColumnsInGroupBy = Property(m_connection, 69)->GetUInt16Value();
    m_limits.m_maxColumnsInOrderBy = Property(m_connection, 71)->GetUInt16Value();
    m_limits.m_maxColumnsInSelect = Property(m_connection, 72)->GetUInt16Value();
    m_limits.m_maxColumnsInTable = Property(m_connection, 73)->GetUInt16Value();
    m_limits.m_maxCursorNameLen = Property(m_connection, 75)->GetUInt16Value();
    m_limits.m_maxProcedureNameLen = Property(m_connection, 78)->GetUInt16Value();
    m_limits.m_maxSchemaNameLen = Property(m_connection, 81)->GetUInt16Value();
    m_limits.m_maxTableNameLen = Property(m_connection, 83)->GetUInt16Value();
    m_limits.m_maxTablesInSelect = Property(m_connection, 84)->GetUInt16Value();
    m_limits.m_maxUserNameLen = Property(m_connection, 85)->GetUInt16Value();
}

void PSLimitChecker::TokenizeKeywords()
{
    // The loop below always runs at least once and adds a word, so without this exit an empty list
    // would still leave an entry in the set.
    if (m_limits.m_keywordList.IsEmpty())
    {
        return;
    }
    const Support::orvex_wstring comma(",");
    int position = 0;
    // Ends when Tokenize leaves -1 in position; the word from that last call still goes into the
    // set.
    while (-1 != position)
    {
        Support::orvex_wstring keyword = m_limits.m_keywordList.Tokenize(position, comma);
        m_reservedKeywords.insert(keyword.ToUpper());
    }
}

// Without this, the next count would go on from the old totals: with a limit of 10, a second list
// of 6 columns would fail at its fifth.
void PSLimitChecker::Reset()
{
    m_selectListColumns = 0;
    m_orderByColumns = 0;
    m_groupByColumns = 0;
    m_tableColumns = 0;
    m_tablesInSelect = 0;
}

// A limit of 0 switches the check off, and so does m_ignoreLimits. The last argument picks the
// error to throw.
#define PS_TEXT_CHECK(name, field, type)                                                  \
    void PSLimitChecker::name(const Support::orvex_wstring& text) const                   \
    {                                                                                     \
        CheckText(!m_ignoreLimits && 0 != m_limits.field, m_limits.field, text, type);   \
    }
#define PS_NUMBER_CHECK(name, argType, field, type)                                       \
    void PSLimitChecker::name(argType value) const                                        \
    {                                                                                     \
        CheckNumber(!m_ignoreLimits && 0 != m_limits.field, m_limits.field, value, type); \
    }

// Sizes and the statement length take 32-bit values, counts of columns and tables 16-bit ones,
// matching the width in which InitializeLimits reads each limit.
PS_TEXT_CHECK(CheckMaxBinaryLiteralLen, m_maxBinaryLiteralLen, MaxBinaryLiteralLenExceeded)
PS_TEXT_CHECK(CheckMaxCharLiteralLen, m_maxCharLiteralLen, MaxCharLiteralLenExceeded)
PS_NUMBER_CHECK(CheckMaxIndexSize, std::uint32_t, m_maxIndexSize, MaxIndexSizeExceeded)
PS_NUMBER_CHECK(CheckMaxRowSize, std::uint32_t, m_maxRowSize, MaxRowSizeExceeded)
PS_NUMBER_CHECK(CheckMaxStatementLen, std::uint32_t, m_maxStatementLen, MaxStatementLenExceeded)
PS_TEXT_CHECK(CheckMaxCatalogNameLen, m_maxCatalogNameLen, MaxCatalogNameLenExceeded)
PS_TEXT_CHECK(CheckMaxColumnNameLen, m_maxColumnNameLen, MaxColumnNameLenExceeded)
PS_NUMBER_CHECK(CheckMaxColumnsInGroupBy, std::uint16_t, m_maxColumnsInGroupBy, MaxColumnsInGroupByExceeded)
PS_NUMBER_CHECK(CheckMaxColumnsInOrderBy, std::uint16_t, m_maxColumnsInOrderBy, MaxColumnsInOrderByExceeded)
PS_NUMBER_CHECK(CheckMaxColumnsInSelect, std::uint16_t, m_maxColumnsInSelect, MaxColumnsInSelectExceeded)
PS_NUMBER_CHECK(CheckMaxColumnsInTable, std::uint16_t, m_maxColumnsInTable, MaxColumnsInTableExceeded)
PS_TEXT_CHECK(CheckMaxCursorNameLen, m_maxCursorNameLen, MaxCursorNameLenExceeded)
PS_TEXT_CHECK(CheckMaxProcedureNameLen, m_maxProcedureNameLen, MaxProcedureNameLenExceeded)
PS_TEXT_CHECK(CheckMaxSchemaNameLen, m_maxSchemaNameLen, MaxSchemaNameLenExceeded)
PS_TEXT_CHECK(CheckMaxTableNameLen, m_maxTableNameLen, MaxTableNameLenExceeded)
PS_NUMBER_CHECK(CheckMaxTablesInSelect, std::uint16_t, m_maxTablesInSelect, MaxTablesInSelectExceeded)
PS_TEXT_CHECK(CheckMaxUserNameLen, m_maxUserNameLen, MaxUserNameLenExceeded)

#undef PS_TEXT_CHECK
#undef PS_NUMBER_CHECK

void PSLimitChecker::CheckMaxIdentifierLen(const Support::orvex_wstring& text) const
{
    // Always applied, and a limit of 0 refuses every non-empty identifier.
    CheckText(true, m_limits.m_maxIdentifierLen, text, MaxIdentifierLenExceeded);
}

void PSLimitChecker::CheckKeywordViolation(const Support::orvex_wstring& text) const
{
    if (m_reservedKeywords.empty())
    {
        return;
    }
    // Folded to upper case like the stored words, so Select matches a listed SELECT. The fold
    // works on a copy, and the error reports the text as it was written.
    Support::orvex_wstring upper(text);
    if (0 != m_reservedKeywords.count(upper.ToUpper()))
    {
        throw SESqlErrorException(SESqlError(ReservedKeywordUsed), {text});
    }
}

void PSLimitChecker::IncrementSelectListColumnsCount()
{
    // The counter is raised first, so the count includes the new column: with a limit of 3, the
    // fourth call throws. It goes up even when the check is off, and keeps its value after a
    // throw.
    CheckMaxColumnsInSelect(++m_selectListColumns);
}

void PSLimitChecker::IncrementOrderByColumnsCount()
{
    CheckMaxColumnsInOrderBy(++m_orderByColumns);
}

void PSLimitChecker::IncrementGroupByColumnsCount()
{
    CheckMaxColumnsInGroupBy(++m_groupByColumns);
}

void PSLimitChecker::IncrementTableColumnsCount()
{
    CheckMaxColumnsInTable(++m_tableColumns);
}

void PSLimitChecker::IncrementTablesInSelectCount()
{
    // Tables add up until Reset, whichever SELECT they belong to.
    CheckMaxTablesInSelect(++m_tablesInSelect);
}

} // namespace SQLEngine
} // namespace Orvex
