// Seek conditions from run-time values: how each data-source status turns into a range bound, the
// not-NULL stand-in when both ends drop, equality keys that can match nothing, and unchanged probes.

#include "ETScriptedFailure.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"
#include "ETValueTestSupport.h"
#include "../../DSI/TemporaryTable/StorageTestHelpers.h"

#include "SQLEngine/DSIExt/DSIExtIndexColumn.h"
#include "SQLEngine/DSIExt/IUseableIndexMetadata.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "SQLEngine/ETree/ETSeekConditionGenerator.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstdint>
#include <cstring>
#include <functional>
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

// An index over INTEGER key columns that accepts partial keys and, where told, range conditions.
class TestIndexMetadata : public IUseableIndexMetadata
{
public:
    explicit TestIndexMetadata(unsigned int keyColumns, bool supportsRange = true) : m_supportsRange(supportsRange)
    {
        for (unsigned int i = 0; i < keyColumns; ++i)
        {
            m_tableColumns.emplace_back(Orvex::DSI::Test::MakeColumn(SQL_INTEGER));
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
    ScriptedDataSource(ETScriptedValueExpr* probe, Orvex::Support::SqlTypeMetadata* type)
        : ETSeekConditionDataSource(SharedPtr<ETValueExpr>(probe), type, false), m_probe(probe)
    {
    }

    void Script(std::int32_t value, ETSeekConditionDataConversionStatus status)
    {
        m_probe->SetValue(std::string(reinterpret_cast<const char*>(&value), sizeof(value)));
        m_scripted = status;
        SetCacheInvalid(true);
    }
    void ScriptNull()
    {
        m_probe->SetNull();
        m_scripted = SEEK_DATA_EXACT;
        SetCacheInvalid(true);
    }

    bool UpdateData(ETSeekConditionDataConversionStatus& status) override
    {
        if (IsCacheInvalid())
        {
            Orvex::Support::SqlData& value = RetrieveProbe();
            SetStatus(m_scripted);
            if ((SEEK_DATA_BELOW_TYPE_RANGE == m_scripted) || (SEEK_DATA_ABOVE_TYPE_RANGE == m_scripted))
            {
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

    ETScriptedValueExpr* m_probe;

private:
    ETSeekConditionDataConversionStatus m_scripted = SEEK_DATA_EXACT;
};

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
    const DSIExtColumnRangeCondition* range = last->GetAsColumnRange();
    return "[" + std::to_string(range->GetMinimumType()) + ", " + std::to_string(range->GetMaximumType()) + "]";
}

class ETSeekConditionGeneratorTest : public ::testing::Test
{
protected:
    ETSeekConditionGeneratorTest() : m_type(MakeIntegerType()) {}

    static std::unique_ptr<Orvex::Support::SqlTypeMetadata> MakeIntegerType()
    {
        ETTestSupport::EnsureTypeFactories();
        return std::unique_ptr<Orvex::Support::SqlTypeMetadata>(
            Orvex::Support::SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance
                ->CreateNewSqlTypeMetadata(SQL_INTEGER, false, Orvex::Support::TDW_BUFFER_OWNED));
    }

    ScriptedDataSource* Source() { return new ScriptedDataSource(new ETScriptedValueExpr("probe"), m_type.get()); }

    std::unique_ptr<Orvex::Support::SqlTypeMetadata> m_type;
};

struct BoundCase
{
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

TEST_P(ETSeekConditionBoundTest, StatusDecidesTheBound)
{
    const BoundCase& c = GetParam();
    TestIndexMetadata index(2);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* equality = Source();
    equalities.push_back(equality);
    ScriptedDataSource* lower = (NONE == c.m_lowerRequested) ? nullptr : Source();
    ScriptedDataSource* upper = (NONE == c.m_upperRequested) ? nullptr : Source();
    ETSeekConditionGenerator generator(index, equalities, c.m_lowerRequested, AutoPtr<ETSeekConditionDataSource>(lower),
        c.m_upperRequested, AutoPtr<ETSeekConditionDataSource>(upper));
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
    if (NO_MATCH == c.m_result)
    {
        EXPECT_EQ("InvalidOperation|GetGeneratedSeekCondition|ETSeekConditionGenerator|200",
            ThrownText([&] { generator.GetGeneratedSeekCondition(); }));
        return;
    }
    const DSIExtSeekCondition& condition = *generator.GetGeneratedSeekCondition();
    EXPECT_EQ(c.m_lodged, Lodged(condition));
    EXPECT_EQ(7, ValueOf(condition.GetEqualitySegments()[0]));
    if ('[' == c.m_lodged[0])
    {
        const DSIExtColumnRangeCondition* range = condition.GetLastColumnCondition()->GetAsColumnRange();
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

constexpr ETSeekConditionDataConversionStatus S0 = SEEK_DATA_EXACT;
constexpr ETSeekConditionDataConversionStatus S1 = SEEK_DATA_BELOW_TYPE_RANGE;
constexpr ETSeekConditionDataConversionStatus S2 = SEEK_DATA_ABOVE_TYPE_RANGE;
constexpr ETSeekConditionDataConversionStatus S3 = SEEK_DATA_ROUNDED_DOWN;
constexpr ETSeekConditionDataConversionStatus S4 = SEEK_DATA_ROUNDED_UP;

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

TEST_F(ETSeekConditionGeneratorTest, RangeConditionsAreReusedAcrossGenerations)
{
    TestIndexMetadata index(1);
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
    EXPECT_EQ("[1, 1]", Lodged(*generator.GetGeneratedSeekCondition()));
}

TEST_F(ETSeekConditionGeneratorTest, EqualitiesThatCanMatchNothingGiveNoCondition)
{
    TestIndexMetadata index(3);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* first = Source();
    ScriptedDataSource* third = Source();
    equalities.push_back(first);
    equalities.push_back(nullptr);
    equalities.push_back(third);
    ETSeekConditionGenerator generator(index, equalities, COLUMN_CONDITION_NONE);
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
    EXPECT_EQ(1, first->m_probe->Calls("RetrieveData"));

    // Any status but exact, and NULL, equal no stored value.
    for (ETSeekConditionDataConversionStatus status : {S1, S2, S3, S4})
    {
        third->Script(3, status);
        EXPECT_EQ(NO_MATCH, generator.GenerateSeekCondition()) << status;
    }
    third->ScriptNull();
    EXPECT_EQ(NO_MATCH, generator.GenerateSeekCondition());
    third->Script(4, S0);
    EXPECT_EQ(CHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ(4, ValueOf(generator.GetGeneratedSeekCondition()->GetEqualitySegments()[2]));

    // A NULL range end compares true for no row.
    TestIndexMetadata ranged(1);
    AutoVector<ETSeekConditionDataSource> none;
    ScriptedDataSource* lower = Source();
    ETSeekConditionGenerator range(ranged, none, INCL, AutoPtr<ETSeekConditionDataSource>(lower), NONE,
        AutoPtr<ETSeekConditionDataSource>());
    lower->ScriptNull();
    EXPECT_EQ(NO_MATCH, range.GenerateSeekCondition());
}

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
    only->m_probe->FailOn("RetrieveData");
    EXPECT_THROW(generator.GenerateSeekCondition(), ETTestSupport::ETScriptedFailure);
    EXPECT_EQ("InvalidOperation|GetGeneratedSeekCondition|ETSeekConditionGenerator|200",
        ThrownText([&] { generator.GetGeneratedSeekCondition(); }));
    only->m_probe->FailOn("");
    ASSERT_EQ(CHANGED, generator.GenerateSeekCondition());
    EXPECT_EQ(6, ValueOf(generator.GetGeneratedSeekCondition()->GetEqualitySegments()[0]));
    EXPECT_EQ("not null", Lodged(*generator.GetGeneratedSeekCondition()));
}

TEST_F(ETSeekConditionGeneratorTest, ChildrenAreTheValuesExpressionsInKeyOrder)
{
    TestIndexMetadata index(3);
    AutoVector<ETSeekConditionDataSource> equalities;
    ScriptedDataSource* first = Source();
    equalities.push_back(first);
    equalities.push_back(nullptr);
    ScriptedDataSource* upper = Source();
    ETSeekConditionGenerator generator(
        index, equalities, NONE, AutoPtr<ETSeekConditionDataSource>(), EXCL, AutoPtr<ETSeekConditionDataSource>(upper));
    EXPECT_EQ(ET_NT_SEEK_CONDITION_GENERATOR, generator.GetNodeType());
    EXPECT_EQ("ETSeekConditionGenerator", generator.GetLogString().GetAsUTF8());
    ASSERT_EQ(2u, generator.GetChildCount());
    EXPECT_EQ(first->m_probe, generator.GetChild(0));
    EXPECT_EQ(upper->m_probe, generator.GetChild(1));
    EXPECT_EQ("InvalidArgument|ETSeekConditionGenerator|228", ThrownText([&] { generator.GetChild(2); }));

    generator.Open();
    generator.Reset();
    generator.Close();
    for (ScriptedDataSource* source : {first, upper})
    {
        EXPECT_EQ(1, source->m_probe->Calls("Open"));
        EXPECT_EQ(1, source->m_probe->Calls("Reset"));
        EXPECT_EQ(1, source->m_probe->Calls("Close"));
    }

    struct Visitor : ETNodeVisitor
    {
        void VisitSeekConditionGenerator(ETSeekConditionGenerator* node) override { m_seen = node; }
        ETSeekConditionGenerator* m_seen = nullptr;
    } visitor;
    generator.AcceptVisitor(&visitor);
    EXPECT_EQ(&generator, visitor.m_seen);
}

TEST_F(ETSeekConditionGeneratorTest, ConstructionRefusesShapesTheIndexCannotSeek)
{
    TestIndexMetadata index(1);
    TestIndexMetadata noRanges(1, false);
    struct RefusalCase
    {
        const char* m_name;
        std::function<void()> m_build;
        std::string m_error;
    };
    const std::vector<RefusalCase> cases{
        {"simple form of the range type",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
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
                one.push_back(Source());
                ETSeekConditionGenerator g(index, one, INCL, AutoPtr<ETSeekConditionDataSource>(Source()), NONE,
                    AutoPtr<ETSeekConditionDataSource>());
            },
            "InvalidArgument|ETSeekConditionGenerator|55"},
        {"bounded lower end without a source",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
                ETSeekConditionGenerator g(index, none, INCL, AutoPtr<ETSeekConditionDataSource>(), EXCL,
                    AutoPtr<ETSeekConditionDataSource>(Source()));
            },
            "InvalidArgument|ETSeekConditionGenerator|115"},
        {"unbounded upper end with a source",
            [&] {
                AutoVector<ETSeekConditionDataSource> none;
                ETSeekConditionGenerator g(index, none, INCL, AutoPtr<ETSeekConditionDataSource>(Source()), NONE,
                    AutoPtr<ETSeekConditionDataSource>(Source()));
            },
            "InvalidArgument|ETSeekConditionGenerator|116"}};
    for (const RefusalCase& c : cases)
    {
        EXPECT_EQ(c.m_error, ThrownText(c.m_build)) << c.m_name;
    }
}

} // namespace
