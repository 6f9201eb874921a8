/*
 * Checks when the date and time nodes read the wall clock and how much of its fraction they keep.
 * Most tests install TestClock as the source of ETWallClock, set its instant, open a node and
 * compare the retrieved row with the same instant converted by the test itself. The instant must
 * be set before Open, since that is when a node samples it. The installed source outlives a test,
 * so whoever installs one puts the replaced one back. The last test runs on the system clock and
 * checks only properties that hold at any instant.
 */
#include "ScalarFnTestSupport.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurDateFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurTimeFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurTimestamp1Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurTimestampFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETCurrentTime1Fn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETNowFn.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETWallClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using Orvex::SQLEngine::ETCurDateFn;
using Orvex::SQLEngine::ETCurrentTime1Fn;
using Orvex::SQLEngine::ETCurTimeFn;
using Orvex::SQLEngine::ETCurTimestamp1Fn;
using Orvex::SQLEngine::ETCurTimestampFn;
using Orvex::SQLEngine::ETNowFn;
using Orvex::SQLEngine::ETValueExpr;
using Orvex::SQLEngine::ETWallClock;
using Orvex::Support::TDWDate;
using Orvex::Support::TDWTime;
using Orvex::Support::TDWTimestamp;
using ScalarFnTestSupport::Arg;
using ScalarFnTestSupport::ScalarFnArgs;

namespace {

// A clock that stands still at the instant the test sets and counts how often it is read.
struct TestClock
{
    static ETWallClock::Reading Read()
    {
        // Counting here catches a read even when the node does not use its result.
        ++s_readings;
        return s_now;
    }

    // Static because Read has no object to work on; tests move the clock by writing to it
    // directly.
    static ETWallClock::Reading s_now;
    // Set back to 0 only by the SetUp of ETClockFnTest, so a count means something only in that
    // fixture.
    static int s_readings;
};

ETWallClock::Reading TestClock::s_now = {0, 0};
int TestClock::s_readings = 0;

// Two instants years apart; the expected values are converted to local time as the nodes do.
constexpr std::time_t FIRST_INSTANT = 1709208000;
// The two instants lie 2683 days and 61 seconds apart. The odd 61 seconds make the time of day
// differ too, so a class that shows no date still reveals which instant it holds.
constexpr std::time_t SECOND_INSTANT = 1941019261;

// Uses the time zone of the machine, so the expected values hold wherever the tests run.
// localtime_r fills the caller's own struct instead of a shared one.
std::tm Local(std::time_t seconds)
{
    std::tm local = {};
    localtime_r(&seconds, &local);
    return local;
}

std::string Shown(const TDWDate& d) { return d.ToString(); }
// The stored fraction is added as a plain number, so it is compared directly and not only through
// the formatting of ToString.
std::string Shown(const TDWTime& t) { return t.ToString(9) + " f=" + std::to_string(t.m_fraction); }
std::string Shown(const TDWTimestamp& t) { return t.ToString(9) + " f=" + std::to_string(t.m_fraction); }

// The last parameter is never read: its pointer type picks the overload, since functions cannot be
// overloaded on the return type alone. Callers pass a typed null pointer. A date has no use for
// the fraction.
TDWDate ExpectedValue(const std::tm& local, std::uint32_t, TDWDate*)
{
    // std::tm counts years from 1900 and months from 0, so tm_year 124 and tm_mon 1 become 2024
    // and 2.
    return TDWDate(static_cast<short>(local.tm_year + 1900), static_cast<unsigned short>(local.tm_mon + 1),
        static_cast<unsigned short>(local.tm_mday));
}
// The fraction is in nanoseconds; the caller has already scaled it up from microseconds.
TDWTime ExpectedValue(const std::tm& local, std::uint32_t fraction, TDWTime*)
{
    return TDWTime(static_cast<unsigned short>(local.tm_hour), static_cast<unsigned short>(local.tm_min),
        static_cast<unsigned short>(local.tm_sec), fraction);
}
TDWTimestamp ExpectedValue(const std::tm& local, std::uint32_t fraction, TDWTimestamp*)
{
    return TDWTimestamp(static_cast<short>(local.tm_year + 1900), static_cast<unsigned short>(local.tm_mon + 1),
        static_cast<unsigned short>(local.tm_mday), static_cast<unsigned short>(local.tm_hour),
        static_cast<unsigned short>(local.tm_min), static_cast<unsigned short>(local.tm_sec), fraction);
}

// The SQL type of each result value type.
short SqlTypeOf(TDWDate*) { return SQL_TYPE_DATE; }
short SqlTypeOf(TDWTime*) { return SQL_TYPE_TIME; }
short SqlTypeOf(TDWTimestamp*) { return SQL_TYPE_TIMESTAMP; }

// A node of one of the six classes, with its precision argument when it takes one.
template <typename Fn>
struct Built
{
    // A null precision means an empty argument list; any other text becomes the single INTEGER
    // argument. It must be given exactly when Fn has no default constructor.
    explicit Built(const char* precision)
        : m_args(nullptr == precision ? std::vector<Arg>() : std::vector<Arg>{ScalarFnTestSupport::Int(precision)},
              Orvex::Support::ENC_UTF_8)
    {
        // This has to be if constexpr: a class that needs its arguments has no default
        // constructor, so new Fn() would not compile for it. The branch not taken is never
        // instantiated.
        if constexpr (std::is_default_constructible<Fn>::value)
        {
            m_node.reset(new Fn());
        }
        else
        {
            m_node.reset(new Fn(m_args.Types(), m_args.List()));
        }
    }

    // Declared before the node, so it is built first and destroyed last, and the types handed to
    // the node stay alive as long as the node does.
    ScalarFnArgs m_args;
    std::unique_ptr<ETValueExpr> m_node;
};

template <typename Fn, typename ResultT>
struct ClockCase
{
    using Node = Fn;
    using Result = ResultT;
    // The same test of the constructor that Built uses, so the two agree on which classes take an
    // argument.
    static constexpr bool HAS_PRECISION = !std::is_default_constructible<Fn>::value;
};

template <typename C>
class ETClockFnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestClock::s_now = {FIRST_INSTANT, 654321};
        TestClock::s_readings = 0;
        // Installed after the instant and the count are set, so the count covers only reads made
        // by the test. The replaced source is kept for TearDown.
        m_replaced = ETWallClock::Install(&TestClock::Read);
    }
    void TearDown() override { ETWallClock::Install(m_replaced); }

    // The value of one row, shown; the precision (if the class takes one) is 9.
    static std::string Row(ETValueExpr& node)
    {
        std::unique_ptr<Orvex::SQLEngine::ETDataRequest> request =
            ETTestSupport::MakeRequest(SqlTypeOf(static_cast<typename C::Result*>(nullptr)));
        // Cleared first, so that the IsNull check below reports what the node did and not a state
        // left in the request.
        request->GetSqlData()->SetNull(false);
        EXPECT_FALSE(node.RetrieveData(*request));
        EXPECT_FALSE(request->GetSqlData()->IsNull());
        return Shown(ETTestSupport::HeldValue<typename C::Result>(*request));
    }

    // What a row of an opening at `seconds` (with the test clock's microseconds) shows.
    static std::string Expected(std::time_t seconds)
    {
        // Microseconds become nanoseconds: 654321 gives 654321000. Classes without a precision are
        // expected to give 0. The microseconds are taken from the clock as it stands now, so a
        // test must not change them after the opening.
        const std::uint32_t fraction = C::HAS_PRECISION ? TestClock::s_now.m_microseconds * 1000 : 0;
        return Shown(ExpectedValue(Local(seconds), fraction, static_cast<typename C::Result*>(nullptr)));
    }

    ETWallClock::Source m_replaced = nullptr;
};

using ClockCases = ::testing::Types<ClockCase<ETCurDateFn, TDWDate>, ClockCase<ETCurTimeFn, TDWTime>,
    ClockCase<ETCurTimestampFn, TDWTimestamp>, ClockCase<ETNowFn, TDWTimestamp>,
    ClockCase<ETCurrentTime1Fn, TDWTime>, ClockCase<ETCurTimestamp1Fn, TDWTimestamp>>;

class ClockCaseNames
{
public:
    template <typename C>
    static std::string GetName(int)
    {
        // Names each typed test after the node's log string. The node is built just for that and
        // is never opened.
        return Built<typename C::Node>(C::HAS_PRECISION ? "9" : nullptr).m_node->GetLogString().GetAsUTF8();
    }
};

TYPED_TEST_SUITE(ETClockFnTest, ClockCases, ClockCaseNames);

// Every row between two openings carries the instant read at the first of them, however far the
// clock has moved; the next opening reads it again, and nothing else does.
TYPED_TEST(ETClockFnTest, ReadsTheClockOncePerOpen)
{
    // Precision 9 is enough to keep all six digits that the clock supplies.
    Built<typename TypeParam::Node> built(TypeParam::HAS_PRECISION ? "9" : nullptr);
    ETValueExpr& node = *built.m_node;
    node.Open();
    EXPECT_EQ(1, TestClock::s_readings);
    EXPECT_EQ(this->Expected(FIRST_INSTANT), this->Row(node));

    // Only the seconds move, so Expected still computes the right fraction for both instants.
    TestClock::s_now.m_seconds = SECOND_INSTANT;
    EXPECT_EQ(this->Expected(FIRST_INSTANT), this->Row(node));
    // Reset starts the rows again without a new opening, so the first instant must remain.
    node.Reset();
    EXPECT_EQ(this->Expected(FIRST_INSTANT), this->Row(node));
    EXPECT_EQ(1, TestClock::s_readings);

    node.Close();
    node.Open();
    EXPECT_EQ(2, TestClock::s_readings);
    EXPECT_EQ(this->Expected(SECOND_INSTANT), this->Row(node));
}

// Two nodes of one statement each read the clock at their own opening.
TEST(ETClockFnSeparateNodesTest, EachNodeSamplesAtItsOwnOpen)
{
    // There is no fixture here, so the test installs the clock and restores the old source by
    // itself.
    TestClock::s_now = {FIRST_INSTANT, 0};
    const ETWallClock::Source replaced = ETWallClock::Install(&TestClock::Read);
    ETCurTimestampFn first;
    ETNowFn second;
    first.Open();
    TestClock::s_now.m_seconds = FIRST_INSTANT + 1;
    second.Open();
    std::unique_ptr<Orvex::SQLEngine::ETDataRequest> a = ETTestSupport::MakeRequest(SQL_TYPE_TIMESTAMP);
    std::unique_ptr<Orvex::SQLEngine::ETDataRequest> b = ETTestSupport::MakeRequest(SQL_TYPE_TIMESTAMP);
    // Both rows are retrieved after the clock has moved. A node that read it on retrieval would
    // show the later second in the first result as well.
    first.RetrieveData(*a);
    second.RetrieveData(*b);
    ETWallClock::Install(replaced);
    EXPECT_EQ(Shown(ExpectedValue(Local(FIRST_INSTANT), 0, static_cast<TDWTimestamp*>(nullptr))),
        Shown(ETTestSupport::HeldValue<TDWTimestamp>(*a)));
    EXPECT_EQ(Shown(ExpectedValue(Local(FIRST_INSTANT + 1), 0, static_cast<TDWTimestamp*>(nullptr))),
        Shown(ETTestSupport::HeldValue<TDWTimestamp>(*b)));
}

// The precision keeps that many leading digits of the sampled fraction, cut and never rounded.
struct PrecisionCase
{
    const char* m_precision;
    std::uint32_t m_microseconds;
    // In nanoseconds: 987654 microseconds are 987654000, and precision 3 leaves 987000000, where
    // rounding would give 988000000.
    std::uint32_t m_fraction;
};

class ETClockPrecisionTest : public ::testing::TestWithParam<PrecisionCase>
{
protected:
    void SetUp() override
    {
        TestClock::s_now = {FIRST_INSTANT, GetParam().m_microseconds};
        m_replaced = ETWallClock::Install(&TestClock::Read);
    }
    void TearDown() override { ETWallClock::Install(m_replaced); }

    // Builds and opens a new node for each call, so the sample is the instant that SetUp stored.
    template <typename Fn, typename ResultT>
    static std::uint32_t Fraction(const char* precision)
    {
        Built<Fn> built(precision);
        built.m_node->Open();
        std::unique_ptr<Orvex::SQLEngine::ETDataRequest> request =
            ETTestSupport::MakeRequest(SqlTypeOf(static_cast<ResultT*>(nullptr)));
        EXPECT_FALSE(built.m_node->RetrieveData(*request));
        return ETTestSupport::HeldValue<ResultT>(*request).m_fraction;
    }

    ETWallClock::Source m_replaced = nullptr;
};

TEST_P(ETClockPrecisionTest, CutsTheFractionToThePrecision)
{
    const PrecisionCase& c = GetParam();
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ(c.m_fraction, (Fraction<ETCurrentTime1Fn, TDWTime>(c.m_precision)));
    EXPECT_EQ(c.m_fraction, (Fraction<ETCurTimestamp1Fn, TDWTimestamp>(c.m_precision)));
}

// Precisions above 9 act like 9 and negative ones like 0, out to both ends of the INTEGER range.
INSTANTIATE_TEST_SUITE_P(Precisions, ETClockPrecisionTest,
    ::testing::Values(PrecisionCase{"0", 987654, 0}, PrecisionCase{"1", 987654, 900000000},
        PrecisionCase{"3", 987654, 987000000}, PrecisionCase{"5", 987654, 987650000},
        PrecisionCase{"6", 987654, 987654000}, PrecisionCase{"9", 987654, 987654000},
        PrecisionCase{"12", 987654, 987654000}, PrecisionCase{"2147483647", 5, 5000},
        PrecisionCase{"-1", 987654, 0}, PrecisionCase{"-2147483648", 987654, 0},
        PrecisionCase{"8", 999999, 999999000}),
    [](const ::testing::TestParamInfo<PrecisionCase>& info) {
        // A test name may not contain a minus sign, so "-1" with 987654 becomes "minus1_us987654".
        const std::string p = info.param.m_precision;
        return (('-' == p[0]) ? "minus" + p.substr(1) : p) + "_us" + std::to_string(info.param.m_microseconds);
    });

// A NULL precision gives a NULL result; the argument is still read for every row.
TEST(ETClockNullPrecisionTest, NullPrecisionGivesNull)
{
    ScalarFnArgs args({ScalarFnTestSupport::Null(SQL_INTEGER)}, Orvex::Support::ENC_UTF_8);
    ETCurrentTime1Fn time(args.Types(), args.List());
    ETCurTimestamp1Fn stamp(args.Types(), args.List());
    // Both nodes share one scripted argument, so the count of 2 below is one read for each node.
    // The request can be a timestamp for the time node too, because only its NULL flag is looked
    // at.
    for (ETValueExpr* node : std::vector<ETValueExpr*>{&time, &stamp})
    {
        node->Open();
        std::unique_ptr<Orvex::SQLEngine::ETDataRequest> request = ETTestSupport::MakeRequest(SQL_TYPE_TIMESTAMP);
        EXPECT_FALSE(node->RetrieveData(*request));
        EXPECT_TRUE(request->GetSqlData()->IsNull()) << node->GetLogString().GetAsUTF8();
    }
    EXPECT_EQ(2, args.Node(0).Calls("RetrieveData"));
}

// On the system clock, which gives microseconds, the last three digits of a full fraction are 0
// and the functions without precision give none.
TEST(ETClockSystemTest, SystemClockGivesMicroseconds)
{
    // Precision 12 asks for more digits than a nanosecond fraction has, so nothing is cut and the
    // zeros checked below come from the clock.
    ScalarFnArgs args({ScalarFnTestSupport::Int("12")}, Orvex::Support::ENC_UTF_8);
    ETCurTimestamp1Fn precise(args.Types(), args.List());
    ETNowFn now;
    precise.Open();
    now.Open();
    std::unique_ptr<Orvex::SQLEngine::ETDataRequest> a = ETTestSupport::MakeRequest(SQL_TYPE_TIMESTAMP);
    std::unique_ptr<Orvex::SQLEngine::ETDataRequest> b = ETTestSupport::MakeRequest(SQL_TYPE_TIMESTAMP);
    precise.RetrieveData(*a);
    now.RetrieveData(*b);
    EXPECT_EQ(0u, ETTestSupport::HeldValue<TDWTimestamp>(*a).m_fraction % 1000);
    EXPECT_TRUE(ETTestSupport::HeldValue<TDWTimestamp>(*a).IsValid());
    EXPECT_EQ(0u, ETTestSupport::HeldValue<TDWTimestamp>(*b).m_fraction);
    EXPECT_TRUE(ETTestSupport::HeldValue<TDWTimestamp>(*b).IsValid());
}

} // namespace
