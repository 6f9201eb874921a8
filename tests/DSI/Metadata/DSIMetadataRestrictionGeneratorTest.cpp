/*
 * Checks how the arguments of a catalog call become a map from column tag to Variant, and how a
 * restriction text is quoted as an identifier. Each table case sends its arguments through the
 * filter factory first and then hands both the arguments and the resulting filters to the
 * generator, which writes into a map supplied by the test. Separate tests cover a null catalog,
 * null filters and the quoter.
 */
#include "DSI/DSIException.h"
#include "DSI/Metadata/DSIIdentifierQuoter.h"
#include "DSI/Metadata/DSIMetadataFilterFactory.h"
#include "DSI/Metadata/DSIMetadataRestrictionGenerator.h"
#include "MetadataTestSupport.h"
#include "Support/InvalidArgumentException.h"
#include "Support/Variant.h"

#include <gtest/gtest.h>

namespace {

using namespace Orvex::DSI;
using namespace Orvex::DSI::Test;
using Orvex::Support::orvex_wstring;
using Orvex::Support::Variant;

Variant Text(const char* value)
{
    return Variant(orvex_wstring(value));
}

// A null argument. In the table cases it produces no entry; the schema list is the exception,
// tested separately below.
const Variant NUL;

struct RestrictionCase
{
    const char* name;
    int id;
    std::vector<Variant> arguments;
    // When true, names are normalised as identifiers: in the Columns case `t` loses its backquotes
    // and becomes T, and "col" with two trailing blanks becomes COL.
    bool metadataId;
    // Handed to the generator. When true, pattern values such as s% and the table type list stay
    // out of the map; when false they are written as passed.
    bool filtering;
    // Column tag to text. The whole map is compared, so an unexpected extra entry fails a case
    // just as a missing one does.
    std::map<int, std::string> expected;
    // The two defaulted members come last, so a case that sets odbc3 has to spell out the escape
    // as well.
    const char* escape = "\\";
    bool odbc3 = true;
};

// Argument positions differ per table id. In the SpecialColumns case only the fifth argument is 0,
// so the "0" under tag 65 must come from there and not from the first argument.
const std::vector<RestrictionCase> CASES = {
    { "Tables_OnlyExactNamesWhenFiltering", 0, { NUL, Text("s%"), Text("ORDERS"), Text("'TABLE','VIEW'") }, false, true,
        { { 2, "ORDERS" } } },
    { "Tables_EverythingWhenNotFiltering", 0, { NUL, Text("s%"), Text("ORDERS"), Text("'TABLE','VIEW'") }, false, false,
        { { 1, "s%" }, { 2, "ORDERS" }, { 3, "'TABLE','VIEW'" } } },
    { "Tables_EscapeCountsAsPattern", 0, { NUL, Text("a\\b"), NUL, NUL }, false, true, {} },
    { "Tables_EmptyEscapeWritesNoPattern", 0, { NUL, Text("sales"), Text("orders"), NUL }, false, true, {}, "" },
    { "Tables_Odbc2CatalogExact", 0, { Text("Cat%"), NUL, NUL, NUL }, false, true, { { 0, "Cat%" } }, "\\", false },
    { "Columns_MetadataIdUpperCased", 5, { Text("c"), Text("s"), Text("`t`"), Text("col  ") }, true, true,
        { { 0, "C" }, { 1, "S" }, { 2, "T" }, { 10, "COL" } } },
    { "Columns_OrdinaryKeptAsPassed", 5, { Text("MyCat"), NUL, NUL, NUL }, false, true, { { 0, "MyCat" } } },
    { "Statistics_UniqueAndReserved", 10, { NUL, Text("S"), Text("T"), Variant(std::uint16_t(0)), Variant(std::uint16_t(1)) },
        false, true, { { 1, "S" }, { 2, "T" }, { 69, "0" }, { 70, "1" } } },
    { "SpecialColumns_ScopeAndArguments", 9,
        { Variant(std::uint16_t(1)), NUL, Text("s"), Text("t"), Variant(std::int16_t(0)), Variant(std::uint16_t(1)) },
        false, true, { { 1, "s" }, { 2, "t" }, { 65, "0" }, { 67, "1" }, { 68, "1" } } },
    { "TypeInfo_AllTypesLeavesMapEmpty", 13, { Variant(std::int16_t(0)) }, false, true, {} },
    { "TypeInfo_OneType", 13, { Variant(std::int16_t(-9)) }, false, true, { { 15, "-9" } } },
    { "SchemaList_CurrentCatalog", 2, { Text("impala"), Text("%"), Text("") }, false, true, { { 0, "impala" } } },
    { "PrimaryKeys_NoFiltersNoEntries", 8, { NUL, NUL, NUL }, true, true, {} },
    { "CatalogList_NoEntries", 1, { Text("%"), Text(""), Text("") }, false, true, {} },
};

class RestrictionMaps : public testing::TestWithParam<RestrictionCase>
{
protected:
    // Runs before each case, so the singletons exist before the factory and the generator are
    // used.
    RestrictionMaps() { EnsureCatalogSingletons(); }
};

TEST_P(RestrictionMaps, FromFiltersAndExtraArguments)
{
    const RestrictionCase& c = GetParam();
    std::vector<DSIMetadataFilter*> filters;
    DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(c.arguments, DSIMetadataTableID(c.id),
        orvex_wstring(c.escape), orvex_wstring(L"`"), c.metadataId, c.odbc3, filters);
    DSIMetadataRestrictionMap map;
    // The generator fills the caller's map, so the map has to outlive it.
    DSIMetadataRestrictionGenerator generator(map, c.filtering);
    generator.PopulateDSIInputFilterMap(DSIMetadataTableID(c.id), c.arguments, filters);
    std::map<int, std::string> actual;
    // Values are compared as text in an ordered map, so a uint16 1 and an expected "1" match
    // whatever type the Variant holds.
    for (const auto& entry : map)
    {
        actual[entry.first] = entry.second.GetAsUTF8();
    }
    // A non-fatal check, so the loop that frees the filters still runs after a mismatch.
    EXPECT_EQ(c.expected, actual);
    for (DSIMetadataFilter* filter : filters)
    {
        delete filter;
    }
}

INSTANTIATE_TEST_SUITE_P(CatalogCalls, RestrictionMaps, testing::ValuesIn(CASES),
    [](const testing::TestParamInfo<RestrictionCase>& info) { return std::string(info.param.name); });

TEST(RestrictionGenerator, SchemaListKeepsANullCatalog)
{
    DSIMetadataRestrictionMap map;
    DSIMetadataRestrictionGenerator(map, true).PopulateDSIInputFilterMap(DSIMetadataTableID(2), { NUL }, {});
    // The count comes first because operator[] would insert a null Variant for a missing tag and
    // let the next check pass.
    ASSERT_EQ(1u, map.count(DSI_TABLE_CAT_TAG));
    EXPECT_TRUE(map[DSI_TABLE_CAT_TAG].IsNull());
}

TEST(RestrictionGenerator, NullFilterFails)
{
    DSIMetadataRestrictionMap map;
    DSIMetadataRestrictionGenerator generator(map, true);
    // The static type of the pointer steers overload resolution, so null is tried both as a
    // DSIMetadataFilter and as a PVMetadataFilter.
    const DSIMetadataFilter* filter = nullptr;
    EXPECT_EQ("InvalidFilterInMetadataRestrictionGenerator",
        KeyOf(CatchError<DSIException>([&] { generator.Visit(filter); })));
    const PVMetadataFilter* pattern = nullptr;
    EXPECT_THROW(generator.Visit(pattern), DSIException);
}

// Restriction texts are data; a source that builds USE or DESCRIBE quotes them.
TEST(IdentifierQuoter, QuotesAndDoublesEmbeddedQuotes)
{
    const orvex_wstring tick(L"`");
    EXPECT_EQ("`sales`", DSIIdentifierQuoter::Quote(orvex_wstring(L"sales"), tick).GetAsUTF8());
    EXPECT_EQ("`a``; DROP TABLE t; --`",
        DSIIdentifierQuoter::Quote(orvex_wstring(L"a`; DROP TABLE t; --"), tick).GetAsUTF8());
    // A lone quote is doubled and then enclosed, which makes four.
    EXPECT_EQ("````", DSIIdentifierQuoter::Quote(orvex_wstring(L"`"), tick).GetAsUTF8());
    EXPECT_EQ("\"x\"\"y\"", DSIIdentifierQuoter::Quote(orvex_wstring(L"x\"y"), orvex_wstring(L"\"")).GetAsUTF8());
    EXPECT_THROW(DSIIdentifierQuoter::Quote(orvex_wstring(L"x"), orvex_wstring(L"")), Orvex::Support::InvalidArgumentException);

    DSIMetadataRestrictionMap map{ { DSI_TABLE_SCHEM_TAG, orvex_wstring(L"s`1") }, { DSI_TABLE_CAT_TAG, orvex_wstring() } };
    orvex_wstring out(L"unchanged");
    EXPECT_TRUE(DSIIdentifierQuoter::QuoteRestriction(map, DSI_TABLE_SCHEM_TAG, tick, out));
    EXPECT_EQ("`s``1`", out.GetAsUTF8());
    // Reset so that the last check shows both false results left the output untouched.
    out = orvex_wstring(L"unchanged");
    EXPECT_FALSE(DSIIdentifierQuoter::QuoteRestriction(map, DSI_TABLE_CAT_TAG, tick, out));
    EXPECT_FALSE(DSIIdentifierQuoter::QuoteRestriction(map, DSI_TABLE_NAME_TAG, tick, out));
    EXPECT_EQ("unchanged", out.GetAsUTF8());
}

} // namespace
