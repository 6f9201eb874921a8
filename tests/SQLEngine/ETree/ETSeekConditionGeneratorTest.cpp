// Seek conditions from run-time values: how each data-source status turns into a range bound, the
// not-NULL stand-in when both ends drop, equality keys that can match nothing, and unchanged probes.

#include "ETScriptedFailure.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../../DSI/TemporaryTable/StorageTestHelpers.h"
#include "../../Support/TypedDataWrapper/RecordingWarningListener.h"
#include "../../Support/TypedDataWrapper/TypedDataTestSupport.h"

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "SQLEngine/ETree/ETTreeLog.h"
#include "SQLEngine/ETree/Value/ETConvertingSeekConditionDataSource.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using ETTestSupport::ETScriptedValueExpr;
using ETTestSupport::ThrownText;
using Orvex::Support::AutoPtr;
using Orvex::Support::AutoVector;
using Orvex::Support::SharedPtr;

// An index over key columns of one type (INTEGER unless told) that accepts partial keys and, where
// told, range conditions.
class TestIndexMetadata : public IUseableIndexMetadata
{
public:
    // The one key type goes to every key column, and `keyColumns` sets how many equality and range
    // positions a test can fill before the generator runs past the index.
    explicit TestIndexMetadata(unsigned int keyColumns, bool supportsRange = true, short keyType = SQL_INTEGER)
        : m_supportsRange(supportsRange)
    {
        for (unsigned int i = 0; i < keyColumns; ++i)
        {
            m_tableColumns.emplace_back(Orvex::DSI::Test::MakeColumn(keyType));
            // The index column holds a bare pointer to the table column. It stays valid while the
            // vector grows, because growing moves the unique_ptr objects and not the columns they
            // own. m_tableColumns is also declared before m_keyColumns, so the columns are
            // destroyed after the index columns that point at them.
            m_keyColumns.push_back(new DSIExtIndexColumn(m_tableColumns.back().get(), ColumnSortOrder(0)));
        }
    }

    const AutoVector<DSIExtIndexColumn>& GetIndexColumns() const override { return m_keyColumns; }
    const Orvex::Support::orvex_wstring& GetName() const override { return m_name; }
    DSIExtIndexType GetType() const override { return INDEX_OTHER; }
    bool IsPrimaryKey() const override { return false; }
    bool IsUnique() const override { return false; }
    bool CanSeekNull(std::uint16_t) const override { return true; }
    bool CanFetchUncoveredColumns() const override { return true; }
    const std::set<std::uint16_t>& GetCoveredColumns() const override { return m_covered; }
    bool SupportsColumnCondition(DSIExtColumnConditionType type, std::uint16_t) const override
    {
        // Only the range type depends on the flag; other condition types are accepted for any
        // column. An index built with false therefore lets a test reach the refusal of a range
        // without any other shape being wrong.
        return (COLUMN_CONDITION_RANGE != type) || m_supportsRange;
    }
    bool GetIndexOpenFlag() const override { return false; }
    bool SupportsPartialKeySeek() const override { return true; }

private:
    std::vector<std::unique_ptr<Orvex::DSI::IColumn>> m_tableColumns;
    AutoVector<DSIExtIndexColumn> m_keyColumns;
    Orvex::Support::orvex_wstring m_name = Orvex::Support::orvex_wstring("ix");
    std::set<std::uint16_t> m_covered;
    bool m_supportsRange;
};

// A data source that reports the status it is told and holds its probe's INTEGER value, or no
// value for the out-of-range statuses.
class ScriptedDataSource : public ETSeekConditionDataSource
{
public:
    // The probe is handed over to the base class through the SharedPtr. m_probe is a second,
    // non-owning pointer to it, good for as long as this source lives.
    ScriptedDataSource(ETScriptedValueExpr* probe, Orvex::Support::SqlTypeMetadata* type)
        : ETSeekConditionDataSource(SharedPtr<ETValueExpr>(probe), type, false), m_probe(probe)
    {
    }

    // Sets the value and status that the next UpdateData will deliver. Marking the cache invalid
    // is what makes that call read the probe again; without it the source would keep reporting its
    // old status and return false, and the generator would see nothing new.
    void Script(std::int32_t value, ETSeekConditionDataConversionStatus status)
    {
        // The value travels as its raw bytes with an explicit length, so the zero bytes inside a
        // small number such as 7 are kept and the probe holds four bytes.
        m_probe->SetValue(std::string(reinterpret_cast<const char*>(&value), sizeof(value)));
        m_scripted = status;
        SetCacheInvalid(true);
    }
    void ScriptNull()
    {
        m_probe->SetNull();
        // The status is exact on purpose: a "no match" after this call can then come only from the
        // value being NULL, not from a rounding or out-of-range status.
        m_scripted = SEEK_DATA_EXACT;
        SetCacheInvalid(true);
    }

    // Returns true when the probe was read again and false when the cached data still stands; the
    // status is filled in both cases. The cache is marked valid only after the read, so if
    // RetrieveProbe throws, the source stays invalid and the next call tries again. The
    // failing-value test depends on that order.
    bool UpdateData(ETSeekConditionDataConversionStatus& status) override
    {
        if (IsCacheInvalid())
        {
            // The probe is read for every status, including the two that then drop the value, so
            // scripted failures and call counts work the same way for all of them.
            Orvex::Support::SqlData& value = RetrieveProbe();
            SetStatus(m_scripted);
            if ((SEEK_DATA_BELOW_TYPE_RANGE == m_scripted) || (SEEK_DATA_ABOVE_TYPE_RANGE == m_scripted))
            {
                // No value of the column's type stands for such a probe, so data left from an
                // earlier read is cleared and cannot be mistaken for a bound.
                ClearData();
            }
            else
            {
                SetData(value);
            }
            SetCacheInvalid(false);
            status = GetStatus();
            return true;
        }
        status = GetStatus();
        return false;
    }

    // Public so that tests can make the probe fail, count its calls and compare it with the
    // generator's children.
    ETScriptedValueExpr* m_probe;

private:
    ETSeekConditionDataConversionStatus m_scripted = SEEK_DATA_EXACT;
};

// Expects a non-NULL segment of exactly four bytes. A different length is recorded as a test
// failure without ending the test. The bytes are copied out with memcpy because the segment's data
// carries no promise of integer alignment.
std::int32_t ValueOf(const DSIExtKeySegment& segment)
{
    std::int32_t value = 0;
    EXPECT_EQ(sizeof(value), segment.m_length);
    std::memcpy(&value, segment.m_data, sizeof(value));
    return value;
}

// The lodged last-column condition as text: "none", "not null", or "[min type, max type]".
std::string Lodged(const DSIExtSeekCondition& condition)
{
    if (!condition.HasLastColumnCondition())
    {
        return "none";
    }
    const DSIExtColumnCondition* last = condition.GetLastColumnCondition();
    if (COLUMN_CONDITION_NOT_NULL == last->GetConditionType())
    {
        return "not null";
    }
    // What is neither absent nor the not-NULL form is taken to be a range, the one other kind
    // these tests lodge.
    const DSIExtColumnRangeCondition* range = last->GetAsColumnRange();
    // The endpoint types print as their enumerator numbers: 0 is inclusive, 1 exclusive and 2
    // unbounded. "[2, 0]" thus means no lower bound and an inclusive upper one.
    return "[" + std::to_string(range->GetMinimumType()) + ", " + std::to_string(range->GetMaximumType()) + "]";
}

// Owns the INTEGER type description that the scripted sources point to. Generators and sources are
// locals of the test bodies, so they are gone before the fixture releases m_type.
class ETSeekConditionGeneratorTest : public ::testing::Test
{
protected:
    ETSeekConditionGeneratorTest() : m_type(MakeIntegerType()) {}

    static std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeIntegerType()
    {
        // Must run before the factory singleton is used in the next statement, since the type
        // description is created through it.
        ETTestSupport::EnsureTypeFactories();
        return std::unique_ptr<Orvex::Support::SqlTypeMetadata>(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                ->CreateNewSqlTypeMetadata(SQL_INTEGER, false, Orvex::Support::TDW_BUFFER_OWNED));
    }

    // Each call gives a new source with its own probe. The caller has to pass the returned pointer
    // to an AutoVector or AutoPtr, and may go on using it for scripting while the generator that
    // took it over is alive.
    ScriptedDataSource* Source() { return new ScriptedDataSource(new ETScriptedValueExpr("probe"), m_type.get()); }

    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_type;
};

// One row of the bound table: what is asked for at each end, what the data source reports there,
// and what must come out. An end requested as NONE gets no source at all, so the status written
// for it is not used.
struct BoundCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores only.
    const char* m_name;
    DSIExtRangeEndpointType m_lowerRequested;
    ETSeekConditionDataConversionStatus m_lowerStatus;
    DSIExtRangeEndpointType m_upperRequested;
    ETSeekConditionDataConversionStatus m_upperStatus;
    ETSeekConditionGenerator::GenerationResult m_result;
    // As Lodged() shows it, for a generated condition.
    std::string m_lodged;
};

class ETSeekConditionBoundTest : public ETSeekConditionGeneratorTest, public ::testing::WithParamInterface<BoundCase>
{
};

constexpr DSIExtRangeEndpointType INCL = RANGE_ENDPOINT_INCLUSIVE;
constexpr DSIExtRangeEndpointType EXCL = RANGE_ENDPOINT_EXCLUSIVE;
constexpr DSIExtRangeEndpointType NONE = RANGE_ENDPOINT_UNBOUNDED;
constexpr ETSeekConditionGenerator::GenerationResult CHANGED = ETSeekConditionGenerator::SEEK_CONDITION_CHANGED;
constexpr ETSeekConditionGenerator::GenerationResult NO_MATCH = ETSeekConditionGenerator::SEEK_CONDITION_NO_MATCH;

// Puts an equality on the first key column and a range on the second, then checks that the
// statuses alone decide the kind of each bound while the values 7, 10 and 20 come through
// unchanged.
TEST_P(ETSeekConditionBoundTest, StatusDecidesTheBound)
{
    const BoundCase& c = GetParam();
    // Two key columns: one for the equality and one for the range that follows it.
    TestIndexMetadata index(2);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* equality = Source();
    equalities.push_back(equality);
    // The plain pointers are kept because the AutoPtr arguments below take the sources over, and
    // the test still has to script them afterwards.
    ScriptedDataSource* lower = (NONE == c.m_lowerRequested) ? nullptr : Source();
    ScriptedDataSource* upper = (NONE == c.m_upperRequested) ? nullptr : Source();
    ETSeekConditionGenerator generator(index, equalities, c.m_lowerRequested, AutoPtr<ETSeekConditionDataSource>(lower),
        c.m_upperRequested, AutoPtr<ETSeekConditionDataSource>(upper));
    // The constructor takes the sources out of the caller's vector. `equality` remains usable
    // because the generator now holds the source it points to.
    EXPECT_EQ(0u, equalities.size());
    equality->Script(7, SEEK_DATA_EXACT);
    if (nullptr != lower)
    {
        lower->Script(10, c.m_lowerStatus);
    }
    if (nullptr != upper)
    {
        upper->Script(20, c.m_upperStatus);
    }

    generator.Open();
    ASSERT_EQ(c.m_result, generator.GenerateSeekCondition());
    // When no row can match there is no condition to hand out, and asking for one has to raise an
    // error instead of returning something left half built.
    if (NO_MATCH == c.m_result)
    {
        EXPECT_EQ("InvalidOperation|GetGeneratedSeekCondition|ETSeekConditionGenerator|200",
            ThrownText([&] { generator.GetGeneratedSeekCondition(); }));
        return;
    }
    const DSIExtSeekCondition& condition = *generator.GetGeneratedSeekCondition();
    EXPECT_EQ(c.m_lodged, Lodged(condition));
    // The equality key must survive whatever happened to the range, including when both ends were
    // dropped.
    EXPECT_EQ(7, ValueOf(condition.GetEqualitySegments()[0]));
    // Only the bracketed form carries range segments; for "not null" there is nothing further to
    // compare.
    if ('[' == c.m_lodged[0])
    {
        const DSIExtColumnRangeCondition* range = condition.GetLastColumnCondition()->GetAsColumnRange();
        // A dropped or never requested end has no key to read, so its segment is looked at only
        // when the end is bounded.
        if (NONE != range->GetMinimumType())
        {
            EXPECT_EQ(10, ValueOf(range->GetMinimumSegment()));
        }
        if (NONE != range->GetMaximumType())
        {
            EXPECT_EQ(20, ValueOf(range->GetMaximumSegment()));
        }
    }
}

// Short names that keep the tables narrow. Rounded down (S3) means the converted key is smaller
// than the probe, as when 2.5 becomes 2; rounded up (S4) means it is larger, as when -0.5 becomes
// 0.
constexpr ETSeekConditionDataConversionStatus S0 = SEEK_DATA_EXACT;
constexpr ETSeekConditionDataConversionStatus S1 = SEEK_DATA_BELOW_TYPE_RANGE;
constexpr ETSeekConditionDataConversionStatus S2 = SEEK_DATA_ABOVE_TYPE_RANGE;
constexpr ETSeekConditionDataConversionStatus S3 = SEEK_DATA_ROUNDED_DOWN;
constexpr ETSeekConditionDataConversionStatus S4 = SEEK_DATA_ROUNDED_UP;

// The rows follow from where the probe lies relative to the key. A lower end of 10.5 rounded down
// to 10 must exclude 10, so "[0, ...]" turns into "[1, ...]"; an upper end of 20.5 rounded down to
// 20 must include 20, even when exclusive was requested. Rounding up is the mirror image. A lower
// end below the type's range holds for every stored value and is dropped, while one above it holds
// for none; for the upper end it is the other way round. Dropping the last bound still has to
// exclude NULLs, hence "not null".
INSTANTIATE_TEST_SUITE_P(Bounds, ETSeekConditionBoundTest,
    ::testing::Values(
        BoundCase{"ExactEndsAsRequested", INCL, S0, EXCL, S0, CHANGED, "[0, 1]"},
        BoundCase{"ExactEndsAsRequestedOtherWay", EXCL, S0, INCL, S0, CHANGED, "[1, 0]"},
        BoundCase{"LowerBelowTheTypeIsDropped", INCL, S1, INCL, S0, CHANGED, "[2, 0]"},
        BoundCase{"LowerAboveTheTypeMatchesNothing", INCL, S2, INCL, S0, NO_MATCH, ""},
        BoundCase{"LowerRoundedDownBecomesExclusive", INCL, S3, INCL, S0, CHANGED, "[1, 0]"},
        BoundCase{"LowerRoundedUpBecomesInclusive", EXCL, S4, INCL, S0, CHANGED, "[0, 0]"},
        BoundCase{"UpperBelowTheTypeMatchesNothing", INCL, S0, INCL, S1, NO_MATCH, ""},
        BoundCase{"UpperAboveTheTypeIsDropped", INCL, S0, INCL, S2, CHANGED, "[0, 2]"},
        BoundCase{"UpperRoundedDownBecomesInclusive", INCL, S0, EXCL, S3, CHANGED, "[0, 0]"},
        BoundCase{"UpperRoundedUpBecomesExclusive", INCL, S0, INCL, S4, CHANGED, "[0, 1]"},
        BoundCase{"BothEndsDroppedLeaveNotNull", INCL, S1, INCL, S2, CHANGED, "not null"},
        BoundCase{"OnlyLowerDroppedLeavesNotNull", INCL, S1, NONE, S0, CHANGED, "not null"},
        BoundCase{"OnlyUpperRoundedDown", NONE, S0, EXCL, S3, CHANGED, "[2, 0]"},
        BoundCase{"OnlyLowerRoundedUp", EXCL, S4, NONE, S0, CHANGED, "[0, 2]"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.m_name); });

// Drives one generator through a series of statuses to show that no generation leaves traces in
// the next: a dropped bound comes back, the two condition forms replace each other, and a "no
// match" does no lasting harm.
TEST_F(ETSeekConditionGeneratorTest, RangeConditionsAreReusedAcrossGenerations)
{
    TestIndexMetadata index(1);
    // With no equality keys the range falls on the first and only key column.
    AutoVector<ETSeekConditionDataSource> none;
    ScriptedDataSource* lower = Source();
    ScriptedDataSource* upper = Source();
    ETSeekConditionGenerator generator(
        index, none, INCL, AutoPtr<ETSeekConditionDataSource>(lower), EXCL, AutoPtr<ETSeekConditionDataSource>(upper));
    struct Step
    {
        ETSeekConditionDataConversionStatus m_lower;
        ETSeekConditionDataConversionStatus m_upper;
        ETSeekConditionGenerator::GenerationResult m_result;
        std::string m_lodged;
    };
    // Every change between the range and the not-NULL stand-in, and a failed generation between.
    const std::vector<Step> steps{{S0, S0, CHANGED, "[0, 1]"}, {S1, S2, CHANGED, "not null"},
        {S0, S2, CHANGED, "[0, 2]"}, {S2, S0, NO_MATCH, ""}, {S1, S0, CHANGED, "[2, 1]"},
        {S1, S2, CHANGED, "not null"}, {S3, S4, CHANGED, "[1, 1]"}};
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        // Scripting both sources in every step invalidates their caches, so each step is a real
        // new generation. The values i and i + 100 keep the lower end under the upper one.
        lower->Script(static_cast<std::int32_t>(i), steps[i].m_lower);
        upper->Script(static_cast<std::int32_t>(i + 100), steps[i].m_upper);
        ASSERT_EQ(steps[i].m_result, generator.GenerateSeekCondition()) << "step " << i;
        if (NO_MATCH != steps[i].m_result)
        {
            EXPECT_EQ(steps[i].m_lodged, Lodged(*generator.GetGeneratedSeekCondition())) << "step " << i;
        }
    }
    // Nothing moved since the last generation: unchanged.
    EXPECT_EQ(ETSeekConditionGenerator::SEEK_CONDITION_UNCHANGED, generator.GenerateSeekCondition());
    // An unchanged result leaves the earlier condition in place, so it can still be fetched.
    EXPECT_EQ("[1, 1]", Lodged(*generator.GetGeneratedSeekCondition()));
}

// Covers keys made of equalities: a key without a source, reuse of cached values, the statuses
// that rule out a match, and recovery afterwards.
TEST_F(ETSeekConditionGeneratorTest, EqualitiesThatCanMatchNothingGiveNoCondition)
{
    TestIndexMetadata index(3);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* first = Source();
    ScriptedDataSource* third = Source();
    equalities.push_back(first);
    // An empty entry still takes its place in the key, so the third source belongs to the third
    // column and not to the second.
    equalities.push_back(nullptr);
    equalities.push_back(third);
    // This simpler constructor takes a fixed condition type for the column after the equalities;
    // with NONE the equality keys are the whole condition.
    ETSeekConditionGenerator generator(index, equalities, COLUMN_CONDITION_NONE);
    // Before the first generation there is nothing to fetch, which raises the same error as a
    // generation that matched nothing.
    EXPECT_EQ("InvalidOperation|GetGeneratedSeekCondition|ETSeekConditionGenerator|200",
        ThrownText([&] { generator.GetGeneratedSeekCondition(); }));

    first->Script(1, S0);
    third->Script(3, S0);
    ASSERT_EQ(CHANGED, generator.GenerateSeekCondition());
    const DSIExtSeekCondition& condition = *generator.GetGeneratedSeekCondition();
    EXPECT_EQ("none", Lodged(condition));
    EXPECT_EQ(1, ValueOf(condition.GetEqualitySegments()[0]));
    // IS NULL: the segment stays NULL.
    EXPECT_TRUE(condition.GetEqualitySegments()[1].IsNull());
    EXPECT_EQ(3, ValueOf(condition.GetEqualitySegments()[2]));
    EXPECT_EQ(ETSeekConditionGenerator::SEEK_CONDITION_UNCHANGED, generator.GenerateSeekCondition());
    // Two generations have run but the probe was read once: the second found the source's cache
    // valid. A higher count would mean that probes are evaluated again for no reason.
    EXPECT_EQ(1, first->m_probe->Calls("RetrieveData"));

    // Any status but exact, and NULL, equal no stored value.
    for (ETSeekConditionDataConversionStatus status : {S1, S2, S3, S4})
    {
        third->Script(3, status);
        EXPECT_EQ(NO_MATCH, generator.GenerateSeekCondition()) << status;
    }
    third->ScriptNull();
    EXPECT_EQ(NO_MATCH, generator.GenerateSeekCondition());
    // Only the third source is scripted anew. The first keeps its cached value, and the generator
    // must still build a complete key after five generations without a match.
    third->Script(4, S0);
    EXPECT_EQ(CHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ(4, ValueOf(generator.GetGeneratedSeekCondition()->GetEqualitySegments()[2]));

    // A NULL range end compares true for no row.
    TestIndexMetadata ranged(1);
    AutoVector<ETSeekConditionDataSource> none;
    ScriptedDataSource* lower = Source();
    // The upper end is unbounded and therefore gets an empty AutoPtr; the constructor insists that
    // the two agree.
    ETSeekConditionGenerator range(ranged, none, INCL, AutoPtr<ETSeekConditionDataSource>(lower), NONE,
        AutoPtr<ETSeekConditionDataSource>());
    lower->ScriptNull();
    EXPECT_EQ(NO_MATCH, range.GenerateSeekCondition());
}

// A probe that throws in the middle of a generation must not leave the previous condition
// available, since a seek with it would use the outdated key 5.
TEST_F(ETSeekConditionGeneratorTest, AFailingValueLeavesNothingGeneratedUntilItIsReadAgain)
{
    // The simple not-NULL form: the condition on the next column never changes.
    TestIndexMetadata index(2);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* only = Source();
    equalities.push_back(only);
    ETSeekConditionGenerator generator(index, equalities, COLUMN_CONDITION_NOT_NULL);
    only->Script(5, S0);
    ASSERT_EQ(CHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ("not null", Lodged(*generator.GetGeneratedSeekCondition()));
    EXPECT_EQ(ETSeekConditionGenerator::SEEK_CONDITION_UNCHANGED, generator.GenerateSeekCondition());

    only->Script(6, S0);
    // Set after Script, which has just invalidated the cache; with a valid cache the probe would
    // not be read and the scripted failure would not happen.
    only->m_probe->FailOn("RetrieveData");
    EXPECT_THROW(generator.GenerateSeekCondition(), ETTestSupport::ETScriptedFailure);
    // The condition built for 5 was good before the failed generation, and it must no longer be
    // handed out.
    EXPECT_EQ("InvalidOperation|GetGeneratedSeekCondition|ETSeekConditionGenerator|200",
        ThrownText([&] { generator.GetGeneratedSeekCondition(); }));
    only->m_probe->FailOn("");
    // The value 6 is not scripted a second time. It is picked up because the failed read left the
    // source's cache invalid, so this generation reads the probe again and reports a change.
    ASSERT_EQ(CHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ(6, ValueOf(generator.GetGeneratedSeekCondition()->GetEqualitySegments()[0]));
    EXPECT_EQ("not null", Lodged(*generator.GetGeneratedSeekCondition()));
}

// Checks the generator as a node of the execution tree: its children, its log text, the passing on
// of Open, Reset and Close, and visitor dispatch.
TEST_F(ETSeekConditionGeneratorTest, ChildrenAreTheValuesExpressionsInKeyOrder)
{
    TestIndexMetadata index(3);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* first = Source();
    equalities.push_back(first);
    // A key without a source has no expression, so it adds no child: three key columns are in use
    // here but only two children exist.
    equalities.push_back(nullptr);
    ScriptedDataSource* upper = Source();
    ETSeekConditionGenerator generator(
        index, equalities, NONE, AutoPtr<ETSeekConditionDataSource>(), EXCL, AutoPtr<ETSeekConditionDataSource>(upper));
    EXPECT_EQ(ET_NT_SEEK_CONDITION_GENERATOR, generator.GetNodeType());
    EXPECT_EQ("ETSeekConditionGenerator", generator.GetLogString().GetAsUTF8());
    ASSERT_EQ(2u, generator.GetChildCount());
    EXPECT_EQ(first->m_probe, generator.GetChild(0));
    // The range end follows the equality expressions. With the lower end unbounded, the upper one
    // moves up to position 1.
    EXPECT_EQ(upper->m_probe, generator.GetChild(1));
    // Index 2 is the first one past the two children and must be refused.
    EXPECT_EQ("InvalidArgument|ETSeekConditionGenerator|228", ThrownText([&] { generator.GetChild(2); }));
    // Both sources use the same probe name, so the dump shows two equal lines, each indented one
    // level below the generator.
    EXPECT_EQ("ETSeekConditionGenerator\n    probe\n    probe", ETTreeLog::DumpToString(&generator).GetAsUTF8());

    generator.Open();
    generator.Reset();
    generator.Close();
    // Each lifecycle call must reach each expression exactly once; the null entry and the missing
    // lower end must not get in the way.
    for (ScriptedDataSource* source : {first, upper})
    {
        EXPECT_EQ(1, source->m_probe->Calls("Open"));
        EXPECT_EQ(1, source->m_probe->Calls("Reset"));
        EXPECT_EQ(1, source->m_probe->Calls("Close"));
    }

    // Overrides just the one method of interest and notes the node it was given, which proves that
    // AcceptVisitor dispatches to the generator's own visit method.
    struct Visitor : ETNodeVisitor
    {
        void VisitSeekConditionGenerator(ETSeekConditionGenerator* node) override { m_seen = node; }
        ETSeekConditionGenerator* m_seen = nullptr;
    } visitor;
    generator.AcceptVisitor(&visitor);
    EXPECT_EQ(&generator, visitor.m_seen);
}

// Every case has one fault in its shape, and the whole error text is compared, so a refusal raised
// by a different check than the intended one makes the case fail.
TEST_F(ETSeekConditionGeneratorTest, ConstructionRefusesShapesTheIndexCannotSeek)
{
    TestIndexMetadata index(1);
    TestIndexMetadata noRanges(1, false);
    struct RefusalCase
    {
        const char* m_name;
        // Construction is put off until ThrownText calls this, so that the exception is raised
        // where it can be caught and turned into text.
        std::function<void()> m_build;
        std::string m_error;
    };
    // The lambdas refer to `index` and `noRanges` by reference; both are declared earlier in this
    // test and outlive the list.
    const std::vector<RefusalCase> cases{
        {"simple form of the range type",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
                // A range needs endpoint types and values, which this constructor has no arguments
                // for.
                ETSeekConditionGenerator g(index, none, COLUMN_CONDITION_RANGE);
            },
            "InvalidArgument|ETSeekConditionGenerator|31"},
        {"index without ranges",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
                ETSeekConditionGenerator g(noRanges, none, INCL, AutoPtr<ETSeekConditionDataSource>(Source()), NONE,
                    AutoPtr<ETSeekConditionDataSource>());
            },
            "InvalidArgument|ETSeekConditionGenerator|52"},
        {"range past the key columns",
            [&] {
                AutoVector<ETSeekConditionDataSource> one;
                // The equality uses up the index's single key column, leaving none for the range.
                one.push_back(Source());
                ETSeekConditionGenerator g(index, one, INCL, AutoPtr<ETSeekConditionDataSource>(Source()), NONE,
                    AutoPtr<ETSeekConditionDataSource>());
            },
            "InvalidArgument|ETSeekConditionGenerator|55"},
        {"bounded lower end without a source",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
                // An inclusive end promises a value, but the AutoPtr for it is empty; the upper
                // end is well formed, so only the lower one can be the cause.
                ETSeekConditionGenerator g(index, none, INCL, AutoPtr<ETSeekConditionDataSource>(), EXCL,
                    AutoPtr<ETSeekConditionDataSource>(Source()));
            },
            "InvalidArgument|ETSeekConditionGenerator|115"},
        {"unbounded upper end with a source",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
                // The opposite mismatch: the upper end is declared unbounded, yet a source is
                // given for it.
                ETSeekConditionGenerator g(index, none, INCL, AutoPtr<ETSeekConditionDataSource>(Source()), NONE,
                    AutoPtr<ETSeekConditionDataSource>(Source()));
            },
            "InvalidArgument|ETSeekConditionGenerator|116"}};
    for (const RefusalCase& c : cases)
    {
        EXPECT_EQ(c.m_error, ThrownText(c.m_build)) << c.m_name;
    }
}

// Read as "column comparison probe". The enumerators also index the `names` array in the
// probe-edge test, so the two have to stay in the same order.
enum Comparison
{
    LESS,
    LESS_EQUAL,
    GREATER,
    GREATER_EQUAL,
    EQUAL
};

// A key of an integer column, by its width.
std::int64_t KeyValue(const DSIExtKeySegment& segment)
{
    // The width alone selects how the bytes are read. Each is read as signed and then widened, so
    // the one-byte key for -128 compares as -128; the one-byte key of a BIT column, 0 or 1, goes
    // through the same branch.
    switch (segment.m_length)
    {
    case 1:
    {
        std::int8_t value = 0;
        std::memcpy(&value, segment.m_data, sizeof(value));
        return value;
    }
    case 2:
    {
        std::int16_t value = 0;
        std::memcpy(&value, segment.m_data, sizeof(value));
        return value;
    }
    case 4:
        return ValueOf(segment);
    // A width that none of these column types uses is reported as a failure, and 0 is returned
    // only so that the comparison can finish.
    default:
        ADD_FAILURE() << "a key of " << segment.m_length << " bytes";
        return 0;
    }
}

// Whether a seek with this generation's outcome would find a row holding `value`.
bool Selects(ETSeekConditionGenerator::GenerationResult result, const ETSeekConditionGenerator& generator,
    std::int64_t value)
{
    // Has to be tested first, because fetching the condition after such a generation throws.
    if (NO_MATCH == result)
    {
        return false;
    }
    const DSIExtSeekCondition& condition = *generator.GetGeneratedSeekCondition();
    // The same stored value is held against every equality key, which is enough for the
    // single-column indexes this helper is used with.
    for (const DSIExtKeySegment& segment : condition.GetEqualitySegments())
    {
        if (KeyValue(segment) != value)
        {
            return false;
        }
    }
    // Stored values are plain numbers here and not NULL, so "not null" lets all of them through,
    // just as having no further condition does.
    if (!condition.HasLastColumnCondition() ||
        (COLUMN_CONDITION_NOT_NULL == condition.GetLastColumnCondition()->GetConditionType()))
    {
        return true;
    }
    const DSIExtColumnRangeCondition* range = condition.GetLastColumnCondition()->GetAsColumnRange();
    if (NONE != range->GetMinimumType())
    {
        const std::int64_t minimum = KeyValue(range->GetMinimumSegment());
        // An exclusive minimum also turns away the bound itself: with 2 as the minimum, a stored 2
        // is found when inclusive and missed when exclusive, while 3 is found both ways.
        if ((value < minimum) || ((EXCL == range->GetMinimumType()) && (value == minimum)))
        {
            return false;
        }
    }
    if (NONE != range->GetMaximumType())
    {
        const std::int64_t maximum = KeyValue(range->GetMaximumSegment());
        if ((value > maximum) || ((EXCL == range->GetMaximumType()) && (value == maximum)))
        {
            return false;
        }
    }
    return true;
}

bool Holds(Comparison comparison, std::int64_t value, double probe)
{
    const double stored = static_cast<double>(value);
    switch (comparison)
    {
    case LESS:
        return stored < probe;
    case LESS_EQUAL:
        return stored <= probe;
    case GREATER:
        return stored > probe;
    case GREATER_EQUAL:
        return stored >= probe;
    case EQUAL:
        return stored == probe;
    }
    return false;
}

// One probe to be compared with a column of another type. The probe is given twice, as the bytes
// the engine reads and as a number for the reference comparison, so the expected result does not
// depend on the conversion being tested. The two must be kept in step when a case is added.
struct ProbeEdgeCase
{
    const char* m_name;
    short m_probeType;
    // Raw bytes for the numeric types, and the characters themselves for SQL_VARCHAR.
    std::string m_probe;
    // The probe as a number, for the comparison the seek stands for.
    double m_probeValue;
    short m_columnType;
};

template <typename T>
std::string ProbeBytes(T value)
{
    // The length comes from T, so integer cases name their type: 300 as std::int16_t gives the two
    // bytes of a SMALLINT, whereas a bare 300 would be passed as an int. A literal such as 300.0
    // is deduced as double.
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

class ETSeekConditionProbeEdgeTest : public ETSeekConditionGeneratorTest,
                                     public ::testing::WithParamInterface<ProbeEdgeCase>
{
protected:
    // Runs once before the first case of this suite, ahead of any conversion.
    static void SetUpTestSuite() { Orvex::Support::TypedDataTest::EnsureTypedDataSingletons(); }

    // column <comparison> probe, as an index seek on that column; the probe converted to the
    // column's type.
    ETSeekConditionGenerator::GenerationResult Generate(Comparison comparison, TestIndexMetadata& index,
        std::unique_ptr<ETSeekConditionGenerator>& generator)
    {
        const ProbeEdgeCase& c = GetParam();
        ETScriptedValueExpr* probe = new ETScriptedValueExpr("probe");
        probe->SetValue(c.m_probe);
        // The source is given plain pointers to both columns' data and to the listener. They are
        // fixture members, so they outlive the generator, but the test body must have set the two
        // columns before it calls Generate.
        AutoPtr<ETSeekConditionDataSource> source(new ETConvertingSeekConditionDataSource(SharedPtr<ETValueExpr>(probe),
            m_probeColumn.get(), m_keyColumn->GetMetadata(), &m_listener, false));
        AutoVector<ETSeekConditionDataSource> equalities;
        // An equality becomes a key, "less" becomes an upper end and "greater" a lower end, with
        // the opposite end left unbounded. For "column < 2.5" an exclusive upper end is requested;
        // the key 2 was rounded down, so the generator has to make that end inclusive for the
        // stored 2 to be found.
        switch (comparison)
        {
        case EQUAL:
            // Detach gives up the AutoPtr's ownership, so the source has one owner, the vector,
            // until the generator takes it over.
            equalities.push_back(source.Detach());
            generator.reset(new ETSeekConditionGenerator(index, equalities, COLUMN_CONDITION_NONE));
            break;
        case LESS:
        case LESS_EQUAL:
            generator.reset(new ETSeekConditionGenerator(index, equalities, NONE, AutoPtr<ETSeekConditionDataSource>(),
                (LESS == comparison) ? EXCL : INCL, std::move(source)));
            break;
        case GREATER:
        case GREATER_EQUAL:
            generator.reset(new ETSeekConditionGenerator(index, equalities, (GREATER == comparison) ? EXCL : INCL,
                std::move(source), NONE, AutoPtr<ETSeekConditionDataSource>()));
            break;
        }
        generator->Open();
        return generator->GenerateSeekCondition();
    }

    std::unique_ptr<Orvex::DSI::IColumn> m_probeColumn;
    std::unique_ptr<Orvex::DSI::IColumn> m_keyColumn;
    // Records the warnings raised during conversion, which the test expects to be none.
    Orvex::Support::TypedDataTest::RecordingWarningListener m_listener;
};

// Compares two independent answers for each stored value: whether the comparison holds
// numerically, and whether the generated seek would find the value. A missed row and a surplus row
// both show up as a difference.
TEST_P(ETSeekConditionProbeEdgeTest, SeekFindsExactlyTheValuesTheComparisonHoldsFor)
{
    const ProbeEdgeCase& c = GetParam();
    m_probeColumn.reset(Orvex::DSI::Test::MakeColumn(c.m_probeType, 20));
    m_keyColumn.reset(Orvex::DSI::Test::MakeColumn(c.m_columnType));
    // INTEGER limits are the default; the narrower column types replace them below.
    std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int64_t highest = std::numeric_limits<std::int32_t>::max();
    if (SQL_TINYINT == c.m_columnType)
    {
        lowest = std::numeric_limits<std::int8_t>::min();
        highest = std::numeric_limits<std::int8_t>::max();
    }
    if (SQL_BIT == c.m_columnType)
    {
        lowest = 0;
        highest = 1;
    }
    // The ends of the column's type and the values around the probe.
    std::set<std::int64_t> values{lowest, lowest + 1, highest - 1, highest};
    // Clamping keeps the steps below meaningful, since adding 2 to 1e20 would not change the
    // double. A clamped probe still lies far outside the column types used, so its neighbours are
    // all skipped and only the ends of the type are tried.
    const double around = std::trunc(std::max(std::min(c.m_probeValue, 1e12), -1e12));
    for (int step = -2; step <= 2; ++step)
    {
        const double candidate = around + step;
        // A column cannot hold a value outside its type, so such candidates are left out. For a
        // probe of 2.5 on INTEGER the values 0 to 4 are added; for 127.5 on TINYINT only 125 to
        // 127 pass.
        if ((candidate >= static_cast<double>(lowest)) && (candidate <= static_cast<double>(highest)))
        {
            values.insert(static_cast<std::int64_t>(candidate));
        }
    }
    const char* names[] = {"<", "<=", ">", ">=", "="};
    for (Comparison comparison : {LESS, LESS_EQUAL, GREATER, GREATER_EQUAL, EQUAL})
    {
        // A fresh index and generator for each comparison, so no cached value or earlier condition
        // can affect the next one.
        TestIndexMetadata index(1, true, c.m_columnType);
        std::unique_ptr<ETSeekConditionGenerator> generator;
        const ETSeekConditionGenerator::GenerationResult result = Generate(comparison, index, generator);
        for (std::int64_t value : values)
        {
            // A non-fatal check, so one run lists every stored value that goes wrong, together
            // with its comparison.
            EXPECT_EQ(Holds(comparison, value, c.m_probeValue), Selects(result, *generator, value))
                << "column " << names[comparison] << " probe, for the stored value " << value;
        }
    }
    // Rounding and overflow of a probe are expressed through the kind of bound, so none of it may
    // surface as a conversion warning.
    EXPECT_TRUE(m_listener.m_warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Edges, ETSeekConditionProbeEdgeTest,
    ::testing::Values(
        ProbeEdgeCase{"IntegerAboveTinyint", SQL_INTEGER, ProbeBytes<std::int32_t>(300), 300, SQL_TINYINT},
        ProbeEdgeCase{"IntegerBelowTinyint", SQL_INTEGER, ProbeBytes<std::int32_t>(-300), -300, SQL_TINYINT},
        ProbeEdgeCase{"IntegerJustAboveTinyint", SQL_INTEGER, ProbeBytes<std::int32_t>(128), 128, SQL_TINYINT},
        ProbeEdgeCase{"IntegerAtTinyintMaximum", SQL_INTEGER, ProbeBytes<std::int32_t>(127), 127, SQL_TINYINT},
        ProbeEdgeCase{"IntegerAtTinyintMinimum", SQL_INTEGER, ProbeBytes<std::int32_t>(-128), -128, SQL_TINYINT},
        ProbeEdgeCase{"SmallintAboveTinyint", SQL_SMALLINT, ProbeBytes<std::int16_t>(300), 300, SQL_TINYINT},
        ProbeEdgeCase{"DoubleAboveTinyint", SQL_DOUBLE, ProbeBytes(300.0), 300, SQL_TINYINT},
        ProbeEdgeCase{"DoubleJustPastTinyintMaximum", SQL_DOUBLE, ProbeBytes(127.5), 127.5, SQL_TINYINT},
        ProbeEdgeCase{"DoubleJustPastTinyintMinimum", SQL_DOUBLE, ProbeBytes(-128.5), -128.5, SQL_TINYINT},
        ProbeEdgeCase{"PositiveFraction", SQL_DOUBLE, ProbeBytes(2.5), 2.5, SQL_INTEGER},
        ProbeEdgeCase{"NegativeFraction", SQL_DOUBLE, ProbeBytes(-2.5), -2.5, SQL_INTEGER},
        ProbeEdgeCase{"NegativeFractionCutToZero", SQL_DOUBLE, ProbeBytes(-0.5), -0.5, SQL_INTEGER},
        ProbeEdgeCase{"PositiveFractionCutToZero", SQL_DOUBLE, ProbeBytes(0.5), 0.5, SQL_INTEGER},
        ProbeEdgeCase{"WholeDouble", SQL_DOUBLE, ProbeBytes(3.0), 3, SQL_INTEGER},
        ProbeEdgeCase{"FractionBelowIntegerMaximum", SQL_DOUBLE, ProbeBytes(2147483646.5), 2147483646.5, SQL_INTEGER},
        ProbeEdgeCase{"FractionPastIntegerMaximum", SQL_DOUBLE, ProbeBytes(2147483647.5), 2147483647.5, SQL_INTEGER},
        ProbeEdgeCase{"FractionPastIntegerMinimum", SQL_DOUBLE, ProbeBytes(-2147483648.5), -2147483648.5, SQL_INTEGER},
        ProbeEdgeCase{"DoubleFarAboveInteger", SQL_DOUBLE, ProbeBytes(1e20), 1e20, SQL_INTEGER},
        ProbeEdgeCase{"DoubleFarBelowInteger", SQL_DOUBLE, ProbeBytes(-1e20), -1e20, SQL_INTEGER},
        ProbeEdgeCase{"BigintAboveInteger", SQL_BIGINT, ProbeBytes<std::int64_t>(5000000000LL), 5e9, SQL_INTEGER},
        ProbeEdgeCase{"BigintBelowInteger", SQL_BIGINT, ProbeBytes<std::int64_t>(-5000000000LL), -5e9, SQL_INTEGER},
        ProbeEdgeCase{"TextFraction", SQL_VARCHAR, "2.5", 2.5, SQL_INTEGER},
        ProbeEdgeCase{"TextNegativeFractionCutToZero", SQL_VARCHAR, "-0.5", -0.5, SQL_INTEGER},
        ProbeEdgeCase{"TextAboveTinyint", SQL_VARCHAR, "300", 300, SQL_TINYINT},
        ProbeEdgeCase{"TextBelowTinyint", SQL_VARCHAR, "-300", -300, SQL_TINYINT},
        ProbeEdgeCase{"TextFractionPastTinyintMaximum", SQL_VARCHAR, "127.5", 127.5, SQL_TINYINT},
        ProbeEdgeCase{"DoubleBetweenTheBits", SQL_DOUBLE, ProbeBytes(0.5), 0.5, SQL_BIT},
        ProbeEdgeCase{"DoubleAboveOneBit", SQL_DOUBLE, ProbeBytes(1.5), 1.5, SQL_BIT},
        ProbeEdgeCase{"DoubleAboveTheBits", SQL_DOUBLE, ProbeBytes(2.5), 2.5, SQL_BIT},
        ProbeEdgeCase{"DoubleBelowTheBits", SQL_DOUBLE, ProbeBytes(-0.5), -0.5, SQL_BIT},
        ProbeEdgeCase{"IntegerAboveTheBits", SQL_INTEGER, ProbeBytes<std::int32_t>(2), 2, SQL_BIT},
        ProbeEdgeCase{"TextBetweenTheBits", SQL_VARCHAR, "0.5", 0.5, SQL_BIT}),
    [](const ::testing::TestParamInfo<ProbeEdgeCase>& info) { return std::string(info.param.m_name); });

} // namespace
