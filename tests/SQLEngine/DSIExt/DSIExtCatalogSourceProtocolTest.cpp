// What every catalog source of the engine shares, built directly over the in-memory helper and
// tables: forward moves only, only the tags a source answers, a helper and an engine required;
// and the edges of the partially filtered walk's matching of names.

#include "CatalogTestEngine.h"

#include "SQLEngine/DSIExt/DSIExtCatalogsOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtColumnsMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtPrimaryKeysMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtProceduresMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtSchemasOnlyMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtStatisticsMetadataSource.h"
#include "SQLEngine/DSIExt/DSIExtTablesMetadataSource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Orvex;
using namespace Orvex::SQLEngine;
using namespace Orvex::SQLEngine::Test;
using DSI::DSIMetadataRestrictionMap;
using DSI::DSIMetadataSource;
using Support::AutoPtr;
using Support::orvex_wstring;

// The key of what the call raised, then its parameters, "|"-separated.
template <typename Call>
std::string Raised(Call call)
{
    // Catches only ErrorException, so any other exception type leaves the helper and fails the
    // test by itself. The sentinel returned at the end can't equal an error key, which makes a
    // missing throw show up as an ordinary string mismatch.
    try
    {
        call();
    }
    catch (const Support::ErrorException& e)
    {
        std::string text = e.GetMessageKeyOrText().GetAsUTF8();
        for (const orvex_wstring& param : e.GetMessageParams())
        {
            text += "|" + param.GetAsUTF8();
        }
        return text;
    }
    return "nothing thrown";
}

// Builds an empty cell for a source to write into. The type metadata is a function-local static
// because each holder is created from a raw pointer to it, and this way the pointer stays valid
// until the program ends. The factory singletons must exist before the first call, as both
// instances are dereferenced unchecked.
std::unique_ptr<Support::SqlData> TextHolder()
{
    static std::unique_ptr<Support::SqlTypeMetadata> type(
        Support::SingletonWrapperT<Support::SqlTypeMetadataFactory>::s_instance->CreateNewSqlTypeMetadata(
            -9, false, Support::TDWBufferOwnership(0)));
    return std::unique_ptr<Support::SqlData>(
        Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance->CreateNewSqlData(type.get()));
}

class CatalogSourceProtocol : public testing::Test
{
public:
    // Gives every source in PROTOCOL_CASES at least one row, because ForwardOnlyAndOwnTagsOnly
    // asserts that the first DIR_NEXT succeeds. The walking sources find them through m_tables and
    // m_procedures. The sources that need a named table use "keyed", which therefore has to match
    // the name in KEYED_TABLE.
    CatalogSourceProtocol()
    {
        m_objects.SetFiltering(true);
        m_engine.m_tables = {{"impala", "s", "t"}};
        m_engine.m_procedures = {{"impala", "s", "p"}};
        m_engine.AddTable("impala", "s", "t", {{"c", 4}});
        FakeIndexedTableDef keyed;
        keyed.columns = {{"id", 4}};
        keyed.indexes = {{"pk", true, true, {{0, SORT_ASCENDING}}}};
        keyed.hasRowCount = true;
        keyed.rowCount = 7;
        m_engine.m_indexed["keyed"] = keyed;
    }

    // Each source takes its helper as an AutoPtr by value, so every source under test gets its own
    // call rather than sharing one helper.
    AutoPtr<DSIExtMetadataHelper> Helper() { return m_engine.CreateMetadataHelper(); }

    CatalogTestObjects m_objects;
    // Shorthand for the engine inside m_objects. It is declared after m_objects so that it refers
    // to a member that is already constructed.
    CatalogTestEngine& m_engine = m_objects.m_engine;
};

// The same table name is given under both tags, so one map can serve the primary key source and
// the statistics source alike.
const DSIMetadataRestrictionMap KEYED_TABLE = {
    {DSI::DSI_PKTABLE_NAME_TAG, orvex_wstring("keyed")}, {DSI::DSI_TABLE_NAME_TAG, orvex_wstring("keyed")}};

// One row of the protocol table. The source is built through a function because the table is set
// up at namespace scope, while the helper and engine exist only inside a running fixture, which is
// passed in at that point.
struct ProtocolCase
{
    // Becomes part of the generated test name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    // Builds the source over the engine; without the helper or engine it needs when `complete`
    // is false.
    std::function<DSIMetadataSource*(CatalogSourceProtocol&, CatalogTestEngine*, bool complete)> make;
    // A tag of another catalog column that this source does not answer.
    DSI::DSIOutputMetadataColumnTag foreignTag;
};

// For sources that need both a helper and an engine. The incomplete form keeps the helper and
// leaves out the engine.
template <typename Source>
ProtocolCase WalkingSource(const char* name, DSI::DSIOutputMetadataColumnTag foreignTag)
{
    return {name,
        [](CatalogSourceProtocol& test, CatalogTestEngine* engine, bool complete) -> DSIMetadataSource* {
            return new Source({}, test.Helper(), complete ? engine : nullptr);
        },
        foreignTag};
}

// For sources that read everything from the helper. They take no engine, so the incomplete form
// passes an empty AutoPtr instead.
template <typename Source>
ProtocolCase NamingSource(const char* name, DSI::DSIOutputMetadataColumnTag foreignTag)
{
    return {name,
        [](CatalogSourceProtocol& test, CatalogTestEngine*, bool complete) -> DSIMetadataSource* {
            return new Source({}, complete ? test.Helper() : AutoPtr<DSIExtMetadataHelper>());
        },
        foreignTag};
}

// For sources that describe one named table and take no helper. The restrictions are given in both
// forms, so in the incomplete one the null engine is the only thing wrong.
template <typename Source>
ProtocolCase TableSource(const char* name, DSI::DSIOutputMetadataColumnTag foreignTag)
{
    return {name,
        [](CatalogSourceProtocol&, CatalogTestEngine* engine, bool complete) -> DSIMetadataSource* {
            return new Source(KEYED_TABLE, complete ? engine : nullptr);
        },
        foreignTag};
}

// Adds the parameter to the plain fixture by mixing it in, which leaves CatalogSourceProtocol
// usable with TEST_F for the tests that have no cases.
class SourceProtocol : public CatalogSourceProtocol, public testing::WithParamInterface<ProtocolCase>
{
};

// Each foreign tag is a real catalog column belonging to some other result, not an out-of-range
// number. The procedures source, for example, is asked for the table name, which its neighbour
// Tables does answer.
const std::vector<ProtocolCase> PROTOCOL_CASES = {
    NamingSource<DSIExtCatalogsOnlyMetadataSource>("CatalogsOnly", DSI::DSI_TABLE_SCHEM_TAG),
    NamingSource<DSIExtSchemasOnlyMetadataSource>("SchemasOnly", DSI::DSI_TABLE_CAT_TAG),
    WalkingSource<DSIExtTablesMetadataSource>("Tables", DSI::DSI_COLUMN_NAME_TAG),
    WalkingSource<DSIExtColumnsMetadataSource>("Columns", DSI::DSI_TABLE_TYPE_TAG),
    WalkingSource<DSIExtProceduresMetadataSource>("Procedures", DSI::DSI_TABLE_NAME_TAG),
    TableSource<DSIExtPrimaryKeysMetadataSource>("PrimaryKeys", DSI::DSI_TABLE_CAT_TAG),
    TableSource<DSIExtStatisticsMetadataSource>("Statistics", DSI::DSI_DATA_TYPE_TAG),
};

// Only moving to the next row is supported, and a tag outside the source's columns is refused
// with its number, not answered with some other cell.
TEST_P(SourceProtocol, ForwardOnlyAndOwnTagsOnly)
{
    std::unique_ptr<DSIMetadataSource> source(GetParam().make(*this, &m_engine, true));
    // The refused move comes before any row has been fetched, and the next line still expects the
    // first row. A refusal must therefore leave the position untouched.
    EXPECT_EQ("ResultSetTraverseDirNotSupported|1", Raised([&] { source->Move(DSI::DIR_LAST, 0); }));
    ASSERT_TRUE(source->Move(DSI::DIR_NEXT, 0));
    const std::unique_ptr<Support::SqlData> holder = TextHolder();
    // The source stands on a valid row here, so the error can only come from the tag. The expected
    // text carries the tag's number after the bar.
    EXPECT_EQ("InvalidColumnNum|" + std::to_string(GetParam().foreignTag),
        Raised([&] { source->GetMetadata(GetParam().foreignTag, holder.get(), 0, -1); }));
}

TEST_P(SourceProtocol, NeedsItsHelperAndEngine)
{
    // Only the first 15 characters, the length of "InvalidArgument", are compared, so the
    // parameters that follow may differ from source to source. If nothing is thrown, the delete
    // frees the source and the shorter sentinel fails the comparison.
    EXPECT_EQ("InvalidArgument", Raised([&] { delete GetParam().make(*this, &m_engine, false); }).substr(0, 15));
}

INSTANTIATE_TEST_SUITE_P(CatalogSourceProtocol, SourceProtocol, testing::ValuesIn(PROTOCOL_CASES),
    [](const testing::TestParamInfo<ProtocolCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogSourceProtocol, WalksWithoutTablesOrProceduresYieldNothing)
{
    // Both lists are emptied before any helper is created. The column definition of "t" and the
    // keyed table stay in the engine, so the columns source has to come up empty because the walk
    // offers it no table, not because columns are lacking.
    m_engine.m_tables.clear();
    m_engine.m_procedures.clear();
    std::vector<std::unique_ptr<DSIMetadataSource>> sources;
    sources.emplace_back(new DSIExtCatalogsOnlyMetadataSource({}, Helper()));
    sources.emplace_back(new DSIExtSchemasOnlyMetadataSource({}, Helper()));
    sources.emplace_back(new DSIExtTablesMetadataSource({}, Helper(), &m_engine));
    sources.emplace_back(new DSIExtColumnsMetadataSource({}, Helper(), &m_engine));
    sources.emplace_back(new DSIExtProceduresMetadataSource({}, Helper(), &m_engine));
    for (const auto& source : sources)
    {
        EXPECT_FALSE(source->Move(DSI::DIR_NEXT, 0));
        // Asking again after the end must give false again instead of restarting the walk or
        // failing.
        EXPECT_FALSE(source->Move(DSI::DIR_NEXT, 0));
    }
}

// --- The partially filtered walk ----------------------------------------------------------------

// Accepts every value; only its tag matters here.
class TagFilter : public DSI::DSIMetadataFilter
{
public:
    // Takes a plain int so that the cases can list tags as numbers, and gives each filter a cell
    // of its own.
    explicit TagFilter(int tag) : DSIMetadataFilter(DSI::DSIOutputMetadataColumnTag(tag)), m_holder(TextHolder()) {}

    bool Filter() const override { return true; }
    Support::SqlData* GetSqlData() const override { return m_holder.get(); }
    void LogFilter(Support::ILogger*) const override {}
    void Accept(DSI::DSIMetadataRestrictionGenerator*) const override {}

private:
    std::unique_ptr<Support::SqlData> m_holder;
};

// Reads through every pointer, so it may be used only on filters the caller still owns.
std::vector<int> TagsOf(const std::vector<DSI::DSIMetadataFilter*>& filters)
{
    std::vector<int> tags;
    for (DSI::DSIMetadataFilter* filter : filters)
    {
        tags.push_back(filter->GetTag());
    }
    return tags;
}

// The source takes the filters of its three naming columns (and owns them from then on); the
// others stay with the caller in their order.
TEST_F(CatalogSourceProtocol, PassdownTakesTheNamingFiltersOnly)
{
    struct Case
    {
        std::vector<int> given;
        bool procedures;
        std::vector<int> kept;
    };
    // The tables source takes tags 0, 1 and 2, so 3, 0, 10, 2, 1, 4 leaves 3, 10, 4. The
    // procedures source takes 0, 1 and 5 instead, so 5, 2, 0, 1 leaves just 2: the table name is
    // no naming column there.
    for (const Case& c : std::vector<Case>{{{3, 0, 10, 2, 1, 4}, false, {3, 10, 4}}, {{5, 2, 0, 1}, true, {2}}})
    {
        std::vector<DSI::DSIMetadataFilter*> filters;
        for (int tag : c.given)
        {
            filters.push_back(new TagFilter(tag));
        }
        // The cast gives both branches of the conditional a common type, since the two source
        // classes are otherwise unrelated pointers to the compiler.
        std::unique_ptr<DSIMetadataSource> source(c.procedures
                ? static_cast<DSIMetadataSource*>(new DSIExtProceduresMetadataSource({}, Helper(), &m_engine))
                : new DSIExtTablesMetadataSource({}, Helper(), &m_engine));
        source->PassdownFilters(filters);
        EXPECT_EQ(c.kept, TagsOf(filters));
        // The filters accept every value, so taking them over must not cost the source its row.
        EXPECT_TRUE(source->Move(DSI::DIR_NEXT, 0));
        // Only what PassdownFilters left in the vector is freed here. The removed filters belong
        // to the source, and deleting them too would free them twice.
        for (DSI::DSIMetadataFilter* filter : filters)
        {
            delete filter;
        }
    }
}

// A walk over a kind of object the helper does not name finds nothing, whatever the helper holds.
class OtherObjectWalk : public DSIExtPartiallyFilteredMetadataSource
{
public:
    // The tag passed to the base selects the kind of object to walk. A column name stands for
    // neither tables nor procedures.
    explicit OtherObjectWalk(AutoPtr<DSIExtMetadataHelper> helper)
        : DSIExtPartiallyFilteredMetadataSource({}, std::move(helper), DSI::DSI_COLUMN_NAME_TAG)
    {
    }

    void CloseCursor() override {}
    bool GetMetadata(DSI::DSIOutputMetadataColumnTag, Support::SqlData*, std::intptr_t, std::intptr_t) override
    {
        return false;
    }
    // Ignores the direction and exposes the base class's step directly, so the test sees its bare
    // result.
    bool Move(DSI::DSIDirection, std::intptr_t) override { return GetNextProcedureOrTable(); }
};

// The fixture's helper does hold a table and a procedure, so the empty result is due to the tag
// alone.
TEST_F(CatalogSourceProtocol, WalkOverAnotherObjectTagFindsNothing)
{
    OtherObjectWalk walk(Helper());
    EXPECT_FALSE(walk.Move(DSI::DIR_NEXT, 0));
}

// --- The partially filtered walk's restrictions ------------------------------------------------

struct RestrictionCase
{
    const char* name;
    DSIMetadataRestrictionMap restrictions;
    std::vector<std::string> tables; // catalog|schema|name in the helper's order
};

// A default-constructed orvex_wstring is a null restriction and restricts nothing, whereas one
// built from "" is a real value. Restricting the schema to "" thus keeps t1 and t3 but drops t2,
// whose schema is null. Names are compared whole and without regard to case: "t5" finds T5, while
// "t%" finds no table because none has that literal name.
const std::vector<RestrictionCase> RESTRICTION_CASES = {
    {"NoneRestrictsNothing", {}, {"NULL||t1", "NULL|NULL|t2", "impala||t3", "impala|s|t4", "IMPALA|S|T5"}},
    {"NullRestrictionRestrictsNothing", {{DSI::DSI_TABLE_SCHEM_TAG, orvex_wstring()}},
        {"NULL||t1", "NULL|NULL|t2", "impala||t3", "impala|s|t4", "IMPALA|S|T5"}},
    {"CatalogNeverMatchesANullCatalog", {{DSI::DSI_TABLE_CAT_TAG, orvex_wstring("impala")}},
        {"impala||t3", "impala|s|t4", "IMPALA|S|T5"}},
    {"EmptySchemaMatchesOnlyTheEmptySchema", {{DSI::DSI_TABLE_SCHEM_TAG, orvex_wstring("")}},
        {"NULL||t1", "impala||t3"}},
    {"AllThreeIgnoreLetterCase",
        {{DSI::DSI_TABLE_CAT_TAG, orvex_wstring("Impala")}, {DSI::DSI_TABLE_SCHEM_TAG, orvex_wstring("s")},
            {DSI::DSI_TABLE_NAME_TAG, orvex_wstring("t5")}},
        {"IMPALA|S|T5"}},
    {"SearchCharactersAreOrdinary", {{DSI::DSI_TABLE_NAME_TAG, orvex_wstring("t%")}}, {}},
    {"UnderscoreIsOrdinary", {{DSI::DSI_TABLE_NAME_TAG, orvex_wstring("t_")}}, {}},
};

class WalkRestriction : public CatalogSourceProtocol, public testing::WithParamInterface<RestrictionCase>
{
};

TEST_P(WalkRestriction, Matches)
{
    // Replaces the fixture's table before the helper is created. The five rows combine null,
    // empty, lower-case and upper-case parts, and their order matters because the expected lists
    // are compared element by element.
    m_engine.m_tables = {
        {nullptr, "", "t1"}, {nullptr, nullptr, "t2"}, {"impala", "", "t3"}, {"impala", "s", "t4"}, {"IMPALA", "S", "T5"}};
    DSIExtTablesMetadataSource source(GetParam().restrictions, Helper(), &m_engine);
    std::vector<std::string> tables;
    const std::unique_ptr<Support::SqlData> holder = TextHolder();
    // Reads one cell of the current row as UTF-8, so it may be called only after Move has returned
    // true. Null is tested before the buffer is touched and is spelled NULL to keep it apart from
    // an empty string: t1 comes out as "NULL||t1". The bytes are decoded with the encoding the
    // holder itself reports.
    const auto cell = [&](DSI::DSIOutputMetadataColumnTag tag) {
        source.GetMetadata(tag, holder.get(), 0, -1);
        return holder->IsNull() ? std::string("NULL")
                                : orvex_wstring(static_cast<const unsigned char*>(holder->GetBuffer()),
                                      static_cast<int>(holder->GetLength()), holder->GetMetadata()->GetEncoding())
                                      .GetAsUTF8();
    };
    while (source.Move(DSI::DIR_NEXT, 0))
    {
        // All three calls reuse one holder. That works in whatever order they are evaluated,
        // because each returns its own copy of the text.
        tables.push_back(cell(DSI::DSI_TABLE_CAT_TAG) + "|" + cell(DSI::DSI_TABLE_SCHEM_TAG) + "|" +
            cell(DSI::DSI_TABLE_NAME_TAG));
    }
    EXPECT_EQ(GetParam().tables, tables);
}

INSTANTIATE_TEST_SUITE_P(CatalogSourceProtocol, WalkRestriction, testing::ValuesIn(RESTRICTION_CASES),
    [](const testing::TestParamInfo<RestrictionCase>& info) { return std::string(info.param.name); });

} // namespace
