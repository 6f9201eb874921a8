/*
 * Feeds cell texts straight to the five metadata filter classes and checks which ones they accept,
 * with no factory, source or result around them. A test builds a filter from an argument and a
 * column tag, plus an escape or quote text where the class takes one, and passes cells to Filter,
 * often through Judge. A filter reuses one holder for its cells, so the order of the cells matters
 * in several tests. Others read back what a filter made of its argument: the parsed values, the
 * reported text or the log line.
 */
#include "DSI/Metadata/IDMetadataFilter.h"
#include "DSI/Metadata/OAMetadataFilter.h"
#include "DSI/Metadata/PVMetadataFilter.h"
#include "DSI/Metadata/SmallIntMetadataFilter.h"
#include "DSI/Metadata/VLMetadataFilter.h"
#include "../TestDriver.h"
#include "MetadataTestSupport.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;

// A default-constructed string is NULL, which differs from L"". The string filters accept every
// cell when it is their argument, and judge it as empty text when it is the cell.
const orvex_wstring NULL_TEXT;

class MetadataFilters : public testing::Test
{
protected:
    MetadataFilters() { EnsureCatalogSingletons(); }

    // Judges each cell in turn through the same filter (its holder is reused
    // from cell to cell, as across the rows of a result).
    static std::vector<bool> Judge(const DSIMetadataFilter& filter, const std::vector<orvex_wstring>& cells)
    {
        std::vector<bool> verdicts;
        for (const orvex_wstring& cell : cells)
        {
            verdicts.push_back(filter.Filter(cell));
        }
        return verdicts;
    }
};

TEST_F(MetadataFilters, PatternEscape)
{
    // With the backslash as escape, \_ stands for a literal underscore, so AXB is refused.
    const PVMetadataFilter escaped(orvex_wstring(L"A\\_B"), orvex_wstring(L"\\"), DSI_TABLE_NAME_TAG, true);
    EXPECT_EQ((std::vector<bool>{ true, false }), Judge(escaped, { orvex_wstring(L"A_B"), orvex_wstring(L"AXB") }));
    // With an empty escape the backslash is an ordinary character and _ matches any one character:
    // A\XB fits, while A_B has no backslash and fails.
    const PVMetadataFilter noEscape(orvex_wstring(L"A\\_B"), orvex_wstring(L""), DSI_TABLE_NAME_TAG, true);
    EXPECT_EQ((std::vector<bool>{ true, false }), Judge(noEscape, { orvex_wstring(L"A\\XB"), orvex_wstring(L"A_B") }));
}

TEST_F(MetadataFilters, HasSearchPattern)
{
    const orvex_wstring backslash(L"\\");
    EXPECT_FALSE(PVMetadataFilter(orvex_wstring(L"ORDERS"), backslash, DSI_TABLE_NAME_TAG, true).HasSearchPattern());
    EXPECT_TRUE(PVMetadataFilter(orvex_wstring(L"ORD%"), backslash, DSI_TABLE_NAME_TAG, true).HasSearchPattern());
    EXPECT_TRUE(PVMetadataFilter(orvex_wstring(L"OR_ERS"), backslash, DSI_TABLE_NAME_TAG, true).HasSearchPattern());
    // The escape character alone counts as a pattern, even with no % or _ in the text.
    EXPECT_TRUE(PVMetadataFilter(orvex_wstring(L"ORD\\ERS"), backslash, DSI_TABLE_NAME_TAG, true).HasSearchPattern());
    // With an empty escape even plain text is reported as a pattern.
    EXPECT_TRUE(PVMetadataFilter(orvex_wstring(L"ORDERS"), orvex_wstring(L""), DSI_TABLE_NAME_TAG, true).HasSearchPattern());
    EXPECT_FALSE(PVMetadataFilter(NULL_TEXT, backslash, DSI_TABLE_NAME_TAG, true).HasSearchPattern());
}

TEST_F(MetadataFilters, IdentifierQuotingAndTrimming)
{
    const orvex_wstring quote(L"\"");
    // The quotes are removed and the blank between them stays, so MYTABLE fails; case is ignored
    // even for a quoted name.
    const IDMetadataFilter quoted(orvex_wstring(L"\"My Table\""), quote, DSI_TABLE_NAME_TAG, true);
    EXPECT_EQ((std::vector<bool>{ true, true, false }),
        Judge(quoted, { orvex_wstring(L"MY TABLE"), orvex_wstring(L"my table"), orvex_wstring(L"MYTABLE") }));
    // Without quotes, trailing blanks are cut from the argument but leading ones stay, which is
    // why the next filter refuses MY TABLE.
    const IDMetadataFilter trailing(orvex_wstring(L"My Table   "), quote, DSI_TABLE_NAME_TAG, true);
    EXPECT_TRUE(trailing.Filter(orvex_wstring(L"MY TABLE")));
    const IDMetadataFilter leading(orvex_wstring(L"   My Table"), quote, DSI_TABLE_NAME_TAG, true);
    EXPECT_FALSE(leading.Filter(orvex_wstring(L"MY TABLE")));
    // Text outside the quotes is dropped; one quote alone is no quoting.
    const IDMetadataFilter around(orvex_wstring(L"x\" a \"y"), quote, DSI_TABLE_NAME_TAG, true);
    orvex_wstring value;
    // The reported value is the text between the quotes, in upper case, with its blanks kept: x" a
    // "y gives " A ".
    around.GetStringFilterValue(value);
    EXPECT_EQ(" A ", value.GetAsUTF8());
    // The lone quote stays in the value and the unquoted rule applies, so the two trailing blanks
    // are cut.
    const IDMetadataFilter single(orvex_wstring(L"\"ab  "), quote, DSI_TABLE_NAME_TAG, true);
    single.GetStringFilterValue(value);
    EXPECT_EQ("\"AB", value.GetAsUTF8());
}

TEST_F(MetadataFilters, OrdinaryArgumentIsExact)
{
    // Case and trailing blanks count, and S% is here a cell, not a pattern.
    const OAMetadataFilter sales(orvex_wstring(L"Sales"), DSI_TABLE_CAT_TAG, true);
    EXPECT_EQ((std::vector<bool>{ true, false, false, false }),
        Judge(sales, { orvex_wstring(L"Sales"), orvex_wstring(L"SALES"), orvex_wstring(L"Sales "), orvex_wstring(L"S%") }));
    // An empty argument is a real value that refuses x, unlike a NULL argument, which accepts
    // everything.
    const OAMetadataFilter empty(orvex_wstring(L""), DSI_TABLE_CAT_TAG, true);
    EXPECT_EQ((std::vector<bool>{ false, true }), Judge(empty, { orvex_wstring(L"x"), orvex_wstring(L"") }));
}

TEST_F(MetadataFilters, NullArgumentAcceptsEveryCell)
{
    const OAMetadataFilter oa(NULL_TEXT, DSI_TABLE_CAT_TAG, true);
    const PVMetadataFilter pv(NULL_TEXT, orvex_wstring(L"\\"), DSI_TABLE_CAT_TAG, true);
    const IDMetadataFilter id(NULL_TEXT, orvex_wstring(L"`"), DSI_TABLE_CAT_TAG, true);
    const VLMetadataFilter vl(NULL_TEXT, orvex_wstring(L"`"), DSI_TABLE_TYPE_TAG, true);
    // A value, a NULL and an empty text, since a NULL argument must not be mistaken for an empty
    // one.
    const std::vector<orvex_wstring> cells = { orvex_wstring(L"a"), NULL_TEXT, orvex_wstring(L"") };
    for (const DSIMetadataFilter* filter : std::vector<const DSIMetadataFilter*>{ &oa, &pv, &id, &vl })
    {
        EXPECT_EQ((std::vector<bool>{ true, true, true }), Judge(*filter, cells)) << filter->GetTag();
    }
}

// The holder's NULL flag decides, not the bytes an earlier cell left behind:
// a NULL cell is judged as the empty text by every string filter.
TEST_F(MetadataFilters, NullCellAfterValueIsJudgedAsEmpty)
{
    const orvex_wstring value(L"TABLE");
    const OAMetadataFilter oa(value, DSI_TABLE_TYPE_TAG, true);
    const PVMetadataFilter pv(value, orvex_wstring(L"\\"), DSI_TABLE_TYPE_TAG, true);
    const IDMetadataFilter id(value, orvex_wstring(L"`"), DSI_TABLE_TYPE_TAG, true);
    const VLMetadataFilter vl(value, orvex_wstring(L"`"), DSI_TABLE_TYPE_TAG, true);
    // The NULL sits between two equal values: the second verdict shows that the old bytes are not
    // compared, the third that the NULL flag is cleared again.
    const std::vector<orvex_wstring> cells = { value, NULL_TEXT, value };
    for (const DSIMetadataFilter* filter : std::vector<const DSIMetadataFilter*>{ &oa, &pv, &id, &vl })
    {
        EXPECT_EQ((std::vector<bool>{ true, false, true }), Judge(*filter, cells)) << filter->GetTag();
    }
    // % also matches empty text, so the NULL cell passes.
    const PVMetadataFilter percent(orvex_wstring(L"%"), orvex_wstring(L"\\"), DSI_TABLE_TYPE_TAG, true);
    EXPECT_EQ((std::vector<bool>{ true, true }), Judge(percent, { value, NULL_TEXT }));
}

TEST_F(MetadataFilters, ValueListParsing)
{
    std::vector<std::string> items;
    // Trimming the ends leaves "A,,B ,", which splits at its three commas into four items; the
    // blank after B is inside the list and stays.
    VLMetadataFilter::TrimBlanksAndParseCommaSeperatedStringForTableType(orvex_wstring(L"  A,,B , "), items);
    EXPECT_EQ((std::vector<std::string>{ "A", "", "B ", "" }), items) << "the list is trimmed, not its items";
    items.clear();
    // A lone % yields no items at all, which stands for no limit on the type.
    VLMetadataFilter::TrimBlanksAndParseCommaSeperatedStringForTableType(orvex_wstring(L"%"), items);
    EXPECT_TRUE(items.empty());
    // Blanks trim down to an empty list text, which yields one empty item rather than none, so it
    // is not the same as %.
    VLMetadataFilter::TrimBlanksAndParseCommaSeperatedStringForTableType(orvex_wstring(L"   "), items);
    EXPECT_EQ(std::vector<std::string>{ "" }, items);

    // The filter goes further than the parser: it trims each item, removes single quotes and the
    // given identifier quote, and converts to upper case. Double quotes stay because the
    // identifier quote here is the backtick.
    const VLMetadataFilter quoted(orvex_wstring(L"`table`, 'view' ,\"x\""), orvex_wstring(L"`"), DSI_TABLE_TYPE_TAG, true);
    EXPECT_EQ((std::vector<std::string>{ "TABLE", "VIEW", "\"X\"" }), quoted.GetValues());
    orvex_wstring raw;
    // The reported text is the argument as given, not the parsed items.
    quoted.GetStringFilterValue(raw);
    EXPECT_EQ("`table`, 'view' ,\"x\"", raw.GetAsUTF8());
}

TEST_F(MetadataFilters, SmallIntScopeAndDataType)
{
    // For the scope column the value is a minimum: 1 refuses 0 and accepts 1, 2 and a NULL cell.
    const SmallIntMetadataFilter scope(DSI_SCOPE_TAG, 1);
    EXPECT_EQ((std::vector<bool>{ false, true, true, true }),
        Judge(scope, { orvex_wstring(L"0"), orvex_wstring(L"1"), orvex_wstring(L"2"), NULL_TEXT }));
    // For other columns, such as this data type, the value must be equal and a NULL cell is
    // refused. The final 12 checks that the cells before it leave no trace.
    const SmallIntMetadataFilter type(DSI_DATA_TYPE_TAG, 12);
    EXPECT_EQ((std::vector<bool>{ true, false, false, true }),
        Judge(type, { orvex_wstring(L"12"), NULL_TEXT, orvex_wstring(L"-9"), orvex_wstring(L"12") }));
    EXPECT_EQ(12, type.GetInt16FilterValue());
}

TEST_F(MetadataFilters, TextIsWrittenInTheHoldersEncoding)
{
    const OAMetadataFilter filter(orvex_wstring(L"\u00e9t\u00e9"), DSI_TABLE_NAME_TAG, true);
    // ASSERT, because the holder examined below must contain the cell from this call.
    ASSERT_TRUE(filter.Filter(orvex_wstring(L"\u00e9t\u00e9")));
    Orvex::Support::SqlData* holder = filter.GetSqlData();
    EXPECT_EQ(-9, holder->GetMetadata()->GetSqlType());
    const std::string expected = orvex_wstring(L"\u00e9t\u00e9").GetAsAnsiString(holder->GetMetadata()->GetEncoding());
    // The length comes from the holder, so the comparison does not rely on a terminator.
    EXPECT_EQ(expected, std::string(static_cast<const char*>(holder->GetBuffer()), holder->GetLength()));
    // Accented letters are not folded to plain ones.
    EXPECT_FALSE(filter.Filter(orvex_wstring(L"ete")));
}

TEST_F(MetadataFilters, LogLinesCarryPercentLiterally)
{
    RecordingLogger log(Orvex::Support::LOG_TRACE);
    // The argument holds format specifiers that must appear in the log unchanged; used as a format
    // string, it would ask for arguments that do not exist.
    PVMetadataFilter(orvex_wstring(L"a%s%n"), orvex_wstring(L"\\"), DSI_TABLE_NAME_TAG, true).LogFilter(&log);
    IDMetadataFilter(NULL_TEXT, orvex_wstring(L"`"), DSI_TABLE_NAME_TAG, true).LogFilter(&log);
    OAMetadataFilter(orvex_wstring(L"Sales"), DSI_TABLE_NAME_TAG, true).LogFilter(&log);
    // The parsed items are logged in upper case, each followed by a comma and a blank, the last
    // one included.
    VLMetadataFilter(orvex_wstring(L"table,view"), orvex_wstring(L"`"), DSI_TABLE_TYPE_TAG, true).LogFilter(&log);
    SmallIntMetadataFilter(DSI_SCOPE_TAG, -2).LogFilter(&log);
    const std::vector<std::string> expected = {
        "TRACE PVMetadataFilter::LogFilter: Filter string (in UTF-8) is a%s%n",
        "TRACE IDMetadataFilter::LogFilter: Filter string (in UTF-8) is NULL",
        "TRACE OAMetadataFilter::LogFilter: Filter string (in platform encoding) is Sales",
        "TRACE VLMetadataFilter::LogFilter: Filter strings are (in UTF-8): TABLE, VIEW, ",
        "TRACE SmallIntMetadataFilter::LogFilter: Filter value is -2",
    };
    std::vector<std::string> lines;
    for (const std::string& line : log.m_lines)
    {
        // The blank after Filter matters: it matches the message text, while the method name
        // LogFilter is followed by a colon and does not match by itself.
        if (line.find("Filter ") != std::string::npos)
        {
            lines.push_back(line);
        }
    }
    EXPECT_EQ(expected, lines);
}

} // namespace
