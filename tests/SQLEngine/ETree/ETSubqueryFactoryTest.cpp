// The comparison factory's builders for ANY, ALL and IN over a subquery: the class chosen for
// each common type, unsigned flag, operator, quantifier and empty-string mode; the refusals with
// their parameters; a data source's IN functor winning for every type; and after every failure
// the subquery deleted and the value's and the collator's reference counts as before.

#include "ETPredicateTestSupport.h"
#include "ETScriptedRelation.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/ETree/Boolean/ETCharQuantifiedComparisonT.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/ETree/Boolean/ETInSQPredicateT.h"
#include "SQLEngine/ETree/Boolean/ETQuantifiedComparisonT.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace Orvex::SQLEngine;
using namespace ETTestSupport;
using Orvex::Support::AutoPtr;
using Orvex::Support::SharedPtr;
using Orvex::Support::SqlTypeMetadata;

// A subquery that reports its deletion.
class WatchedRelation : public ETScriptedRelation
{
public:
    // Describes a call of the comparison factory as data, makes it, and checks what was built or
    // thrown and who still owns what. A BuilderCall names the builder, its arguments and how the
    // collator and functor factories behave; Built makes that call in its constructor and keeps
    // the node or the text of the exception. The table tests then look at the class, the children
    // and the reference counts, and at the deletion flag that this relation sets through a
    // reference. Where a test destroys the node itself, it does so last, because the pointer to
    // the subquery dangles afterwards.
    explicit WatchedRelation(bool& deleted) : m_deleted(deleted) { m_deleted = false; }
    ~WatchedRelation() override { m_deleted = true; }

private:
    // Lives outside the object because it is read after the object is gone, so the flag must
    // outlive the relation.
    bool& m_deleted;
};

// Offers an equality functor, none, or fails, and records the operator it was asked for.
// What the collator factory of a call does.
enum CollatorMode
{
    HANDS_OUT_COLLATOR,
    // The factory is present but holds a null collator; this differs from m_withCollatorFactory
    // being false, where the builder gets no factory at all.
    HANDS_OUT_NONE,
    FAILS
};

// Stands in for a data source's functor factory. With OFFERS it returns the same equality functor
// whatever operator is asked for, which suffices because IN asks for SE_COMP_EQUAL.
class RecordingFunctorFactory : public DSIExtFunctorFactory
{
public:
    enum Mode
    {
        OFFERS,
        NONE,
        FAILING
    };

    explicit RecordingFunctorFactory(Mode mode) : m_mode(mode) {}

    // An empty AutoPtr means that nothing is offered, and the factory under test then builds the
    // engine's own IN node for the type.
    AutoPtr<DSIExtBinaryBooleanFunctor> CreateComparisonFunctor(
        SEComparisonType comparison, SqlTypeMetadata*, const Orvex::DSI::DSIColumnMetadata&, ICollatorFactory*) override
    {
        // Recorded before the mode is looked at, so a request that then fails or yields no functor
        // is still seen.
        m_asked.push_back(comparison);
        if (FAILING == m_mode)
        {
            // Both names reappear in the text that the FunctorFactoryFails case expects.
            SE_THROW_INVALID_OPR("CreateComparisonFunctor", "RecordingFunctorFactory");
        }
        return AutoPtr<DSIExtBinaryBooleanFunctor>((OFFERS == m_mode) ? new BytesEqualFunctor(m_calls) : nullptr);
    }

    std::vector<SEComparisonType> m_asked;
    // Counted by the functors handed out, which refer to this member; the factory must therefore
    // outlive a node that uses one.
    int m_calls = 0;

private:
    Mode m_mode;
};

enum Builder
{
    QUANTIFIED,
    IN
};

constexpr SEQuantifierType ALL = SE_QUANT_ALL;
constexpr SEQuantifierType ANY = SE_QUANT_ANY;

// One call of a builder, with the value and the subquery watched.
struct BuilderCall
{
    // The defaults describe a call that succeeds: = ANY on a signed INTEGER with all arguments
    // present. A case thus sets just what it is about. The quantifier and the operator are not
    // used when the builder is IN.
    Builder m_builder = QUANTIFIED;
    SEQuantifierType m_quantifier = ANY;
    SEComparisonType m_op = SE_COMP_EQUAL;
    short m_sqlType = SQL_INTEGER;
    bool m_isUnsigned = false;
    bool m_emptyStringIsNull = false;
    CollatorMode m_collatorMode = HANDS_OUT_COLLATOR;
    // With NONE, the engine's own class is built. This matters for IN alone, since
    // MakeNewQuantifiedComparison takes no functor factory.
    RecordingFunctorFactory::Mode m_functorMode = RecordingFunctorFactory::NONE;
    // 0 keeps the type made for m_sqlType; another value replaces its code afterwards.
    short m_forcedSqlType = 0;
    // False passes a null pointer for this argument, as do the two flags below.
    bool m_withType = true;
    bool m_withCollatorFactory = true;
    bool m_withFunctorFactory = true;
};

// After construction there are two states: m_node is set and m_thrown reads "nothing thrown", or
// m_node is empty and m_thrown holds the text of the exception.
struct Built
{
    // The initializers depend on the order of the members: m_collator comes before the factory and
    // the reference watcher that use it, and m_subqueryDeleted before the relation that writes to
    // it.
    explicit Built(const BuilderCall& call)
        : m_collators((HANDS_OUT_NONE == call.m_collatorMode) ? nullptr : m_collator.Get()),
          m_references(m_collator.Get()), m_functors(call.m_functorMode), m_left(new ETScriptedValueExpr()),
          m_subquery(new WatchedRelation(m_subqueryDeleted))
    {
        if (FAILS == call.m_collatorMode)
        {
            m_collators.FailNextCall();
        }
        std::unique_ptr<SqlTypeMetadata> type = MakeType(call.m_sqlType, call.m_isUnsigned);
        if (0 != call.m_forcedSqlType)
        {
            // Changes the code alone and leaves the rest of the metadata as MakeType made it:
            // AllType94 is an INTEGER type that reports 94. Code 0 cannot be forced this way, so
            // AnyTypeZero asks MakeType for it directly.
            type->SetSqlType(call.m_forcedSqlType);
        }
        SqlTypeMetadata* typeArgument = call.m_withType ? type.get() : nullptr;
        ICollatorFactory* collators = call.m_withCollatorFactory ? &m_collators : nullptr;
        IFunctorFactory* functors = call.m_withFunctorFactory ? &m_functors : nullptr;
        Orvex::DSI::DSIColumnMetadata column;
        // Catching the exception here lets the constructor finish, so the members can still be
        // inspected after a refused call.
        m_thrown = ThrownText([&] {
            // The value is passed as a shared reference and the subquery as an owning AutoPtr.
            // Whatever the outcome, m_left keeps the caller's reference, while the subquery
            // belongs to the node or is deleted with the failed call.
            m_node.reset((IN == call.m_builder)
                    ? ETComparisonFactory::MakeNewInPredicate(typeArgument, column, m_left,
                          AutoPtr<ETRelationalExpr>(m_subquery), collators, functors, call.m_emptyStringIsNull)
                    : ETComparisonFactory::MakeNewQuantifiedComparison(call.m_quantifier, call.m_op, typeArgument,
                          column, m_left, AutoPtr<ETRelationalExpr>(m_subquery), collators, call.m_emptyStringIsNull));
        });
    }

    SharedPtr<CountingCollator> m_collator{new CountingCollator()};
    ScriptedCollatorFactory m_collators;
    // Watches m_collator in every mode, also when the factory hands out none, so the expected
    // count after a refusal is 0 throughout.
    CollatorReferences m_references;
    RecordingFunctorFactory m_functors;
    // Holds the caller's one reference: the count is 2 while a node exists and 1 after its
    // deletion or a refusal.
    SharedPtr<ETValueExpr> m_left;
    bool m_subqueryDeleted = false;
    // Borrowed. After a refused call or a reset of m_node it dangles, and m_subqueryDeleted is
    // what may still be read.
    WatchedRelation* m_subquery;
    // Declared after the objects it uses and so destroyed before them; deleting the subquery still
    // writes to m_subqueryDeleted, and releasing the collator still needs m_collator.
    std::unique_ptr<ETBooleanExpr> m_node;
    std::string m_thrown;
};

// ---- The class built ------------------------------------------------------------------------

struct DispatchCase
{
    const char* m_name;
    BuilderCall m_call;
    // Compared with NodeClassName in full, template arguments included. The test also searches it
    // for "Char" to decide whether the collator checks apply.
    const char* m_class;
    // For the quantified nodes: the quantifier recorded.
    int m_recordedQuantifier;
    // For the character IN nodes: whether a NULL value takes part in the rows.
    bool m_passesNullValueToRows;
};

void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.m_name;
}

BuilderCall Quantified(SEQuantifierType quantifier, SEComparisonType op, short sqlType, bool isUnsigned = false,
    bool emptyStringIsNull = false)
{
    BuilderCall call;
    call.m_quantifier = quantifier;
    call.m_op = op;
    call.m_sqlType = sqlType;
    call.m_isUnsigned = isUnsigned;
    call.m_emptyStringIsNull = emptyStringIsNull;
    return call;
}

// Leaves the operator at its default, as MakeNewInPredicate does not take one.
BuilderCall In(short sqlType, bool isUnsigned = false, bool emptyStringIsNull = false)
{
    BuilderCall call;
    call.m_builder = IN;
    call.m_sqlType = sqlType;
    call.m_isUnsigned = isUnsigned;
    call.m_emptyStringIsNull = emptyStringIsNull;
    return call;
}

class ETSubqueryFactoryDispatchTest : public ::testing::TestWithParam<DispatchCase>
{
};

TEST_P(ETSubqueryFactoryDispatchTest, BuildsTheClassOfTheTypeAndOperator)
{
    const DispatchCase& c = GetParam();
    Built built(c.m_call);
    // ASSERT rather than EXPECT, because the lines below dereference m_node, which is empty after
    // an exception.
    ASSERT_EQ("nothing thrown", built.m_thrown);
    EXPECT_EQ(c.m_class, NodeClassName(*built.m_node));
    EXPECT_EQ(2, built.m_left->GetRefCount()) << "the caller's reference and the node's";
    EXPECT_EQ(built.m_left.Get(), built.m_node->GetChild(0));
    EXPECT_EQ(built.m_subquery, built.m_node->GetChild(1));
    if (QUANTIFIED == c.m_call.m_builder)
    {
        // Typed and character nodes both derive from ETQuantifiedComparison. The cast is to a
        // reference, so a node of another kind throws std::bad_cast instead of giving a null
        // pointer.
        EXPECT_EQ(c.m_recordedQuantifier, dynamic_cast<ETQuantifiedComparison&>(*built.m_node).GetQuantifier());
    }
    // The search is case-sensitive, which keeps ETInSQPredicateT<ETEQFunctorT<unsigned char>> out:
    // its "char" is lower case, and a typed node holds no collator.
    if (std::string::npos != std::string(c.m_class).find("Char"))
    {
        EXPECT_EQ(1, built.m_references.Outstanding()) << "the node's reference; the factory keeps none";
    }
    // The quantified character nodes always pass a NULL value to the rows (their truth tables show
    // it); the IN node does so only in the empty-string mode.
    if ((IN == c.m_call.m_builder) && (std::string::npos != std::string(c.m_class).find("Char")))
    {
        const ETNode& node = *built.m_node;
        // The two modes are separate template instantiations without a cast between them, so the
        // mode of the call has to pick the type. A false result means that a NULL value is
        // answered without reading a row.
        EXPECT_EQ(c.m_passesNullValueToRows,
            c.m_call.m_emptyStringIsNull
                ? dynamic_cast<const ETCharInSQPredicateT<ETEQCharFunctorT<true>>&>(node).PassesNullValueToRows()
                : dynamic_cast<const ETCharInSQPredicateT<ETEQCharFunctorT<false>>&>(node).PassesNullValueToRows());
    }
    // Ends the checks on the node: its destruction must delete the subquery and give back the
    // references to the value and the collator.
    built.m_node.reset();
    EXPECT_TRUE(built.m_subqueryDeleted);
    EXPECT_EQ(1, built.m_left->GetRefCount());
    EXPECT_EQ(0, built.m_references.Outstanding());
}

constexpr SEComparisonType EQ = SE_COMP_EQUAL;
constexpr SEComparisonType NE = SE_COMP_NOT_EQUAL;
constexpr SEComparisonType GT = SE_COMP_GREATER_THAN;
constexpr SEComparisonType GE = SE_COMP_GREATER_THAN_OR_EQUAL;
constexpr SEComparisonType LT = SE_COMP_LESS_THAN;
constexpr SEComparisonType LE = SE_COMP_LESS_THAN_OR_EQUAL;

// The C++ type follows from the SQL type and, for integers, the unsigned flag: a signed TINYINT
// gives signed char, an unsigned one unsigned char, and BIT gives unsigned char even with the flag
// clear. FLOAT maps to double and REAL to float. A quantifier of 2 builds the ALL class and is
// recorded as 0, not as 2. The IN rows all end in an equality functor.
const DispatchCase DISPATCH_CASES[] = {
    {"AnyIntegerGE", Quantified(ANY, GE, SQL_INTEGER), "ETAnyQuantifiedComparisonT<ETGEFunctorT<int>>", 1, false},
    {"AllIntegerGE", Quantified(ALL, GE, SQL_INTEGER), "ETAllQuantifiedComparisonT<ETGEFunctorT<int>>", 0, false},
    {"QuantifierTwoIsAll", Quantified(static_cast<SEQuantifierType>(2), EQ, SQL_INTEGER),
        "ETAllQuantifiedComparisonT<ETEQFunctorT<int>>", 0, false},
    {"AnyUnsignedIntegerLT", Quantified(ANY, LT, SQL_INTEGER, true),
        "ETAnyQuantifiedComparisonT<ETLTFunctorT<unsigned int>>", 1, false},
    {"AnySignedTinyintNE", Quantified(ANY, NE, SQL_TINYINT), "ETAnyQuantifiedComparisonT<ETNEFunctorT<signed char>>",
        1, false},
    {"AllBitGT", Quantified(ALL, GT, SQL_BIT), "ETAllQuantifiedComparisonT<ETGTFunctorT<unsigned char>>", 0, false},
    {"AllUnsignedBigintLE", Quantified(ALL, LE, SQL_BIGINT, true),
        "ETAllQuantifiedComparisonT<ETLEFunctorT<unsigned long long>>", 0, false},
    {"AllGuidLE", Quantified(ALL, LE, SQL_GUID), "ETAllQuantifiedComparisonT<ETLEFunctorT<TDWGuid>>", 0, false},
    {"AllGuidGE", Quantified(ALL, GE, SQL_GUID), "ETAllQuantifiedComparisonT<ETGEFunctorT<TDWGuid>>", 0, false},
    {"AnyGuidNE", Quantified(ANY, NE, SQL_GUID), "ETAnyQuantifiedComparisonT<ETNEFunctorT<TDWGuid>>", 1, false},
    {"AnyDecimalEQ", Quantified(ANY, EQ, SQL_DECIMAL), "ETAnyQuantifiedComparisonT<ETEQFunctorT<TDWExactNumericType>>",
        1, false},
    {"AllTimestampLT", Quantified(ALL, LT, SQL_TYPE_TIMESTAMP),
        "ETAllQuantifiedComparisonT<ETLTFunctorT<TDWTimestamp>>", 0, false},
    {"AnyYearToMonthGT", Quantified(ANY, GT, SQL_INTERVAL_YEAR_TO_MONTH),
        "ETAnyQuantifiedComparisonT<ETGTFunctorT<TDWYearMonthInterval>>", 1, false},
    {"AnyVarcharLTSettingClear", Quantified(ANY, LT, SQL_VARCHAR, false, false),
        "ETAnyCharQuantifiedComparisonT<ETLTCharFunctorT<false>>", 1, true},
    {"AnyVarcharLTSettingSet", Quantified(ANY, LT, SQL_VARCHAR, false, true),
        "ETAnyCharQuantifiedComparisonT<ETLTCharFunctorT<true>>", 1, true},
    {"AllWVarcharEQSettingClear", Quantified(ALL, EQ, SQL_WVARCHAR, false, false),
        "ETAllCharQuantifiedComparisonT<ETEQCharFunctorT<false>>", 0, true},
    {"AnyWVarcharGESettingClear", Quantified(ANY, GE, SQL_WVARCHAR, false, false),
        "ETAnyCharQuantifiedComparisonT<ETGECharFunctorT<false>>", 1, true},
    {"AllCharNESettingSet", Quantified(ALL, NE, SQL_CHAR, false, true),
        "ETAllCharQuantifiedComparisonT<ETNECharFunctorT<true>>", 0, true},
    {"InVarcharSettingSet", In(SQL_VARCHAR, false, true), "ETCharInSQPredicateT<ETEQCharFunctorT<true>>", 0, true},
    {"InVarcharSettingClear", In(SQL_VARCHAR, false, false), "ETCharInSQPredicateT<ETEQCharFunctorT<false>>", 0,
        false},
    {"InWLongVarchar", In(SQL_WLONGVARCHAR), "ETCharInSQPredicateT<ETEQCharFunctorT<false>>", 0, false},
    {"InBit", In(SQL_BIT), "ETInSQPredicateT<ETEQFunctorT<unsigned char>>", 0, false},
    {"InUnsignedTinyint", In(SQL_TINYINT, true), "ETInSQPredicateT<ETEQFunctorT<unsigned char>>", 0, false},
    {"InReal", In(SQL_REAL), "ETInSQPredicateT<ETEQFunctorT<float>>", 0, false},
    {"InFloat", In(SQL_FLOAT), "ETInSQPredicateT<ETEQFunctorT<double>>", 0, false},
    {"InNumeric", In(SQL_NUMERIC), "ETInSQPredicateT<ETEQFunctorT<TDWExactNumericType>>", 0, false},
    {"InOdbc2Date", In(SQL_DATE), "ETInSQPredicateT<ETEQFunctorT<TDWDate>>", 0, false},
    {"InDayToSecond", In(SQL_INTERVAL_DAY_TO_SECOND), "ETInSQPredicateT<ETEQFunctorT<TDWDaySecondInterval>>", 0, false},
    {"InIntervalMinute", In(SQL_INTERVAL_MINUTE), "ETInSQPredicateT<ETEQFunctorT<TDWSingleFieldInterval>>", 0, false},
    {"InGuid", In(SQL_GUID), "ETInSQPredicateT<ETEQFunctorT<TDWGuid>>", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ETSubqueryFactoryDispatchTest, ::testing::ValuesIn(DISPATCH_CASES),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.m_name); });

// Kind and log line do not identify a class: the typed and the character IN node share both, so
// the dispatch test compares class names. For the quantified nodes the log line carries the
// quantifier, and the typed and character forms differ in kind as well.
TEST(ETSubqueryFactoryNodeTest, KindsAndLogLinesOfTheBuiltFamilies)
{
    struct Expected
    {
        BuilderCall m_call;
        int m_kind;
        const char* m_log;
    };
    const Expected expected[] = {
        {Quantified(ANY, EQ, SQL_INTEGER), 13, "ETQuantifiedComparison ANY"},
        {Quantified(ALL, EQ, SQL_DOUBLE), 13, "ETQuantifiedComparison ALL"},
        {Quantified(ANY, EQ, SQL_VARCHAR), 4, "ETCharQuantifiedComparison ANY"},
        {Quantified(ALL, EQ, SQL_WCHAR), 4, "ETCharQuantifiedComparison ALL"},
        {In(SQL_SMALLINT), 7, "ETInSQPredicate"},
        {In(SQL_VARCHAR), 7, "ETInSQPredicate"},
    };
    for (const Expected& e : expected)
    {
        Built built(e.m_call);
        ASSERT_EQ("nothing thrown", built.m_thrown);
        EXPECT_EQ(e.m_kind, built.m_node->GetNodeType());
        EXPECT_EQ(e.m_log, built.m_node->GetLogString().GetAsUTF8());
        EXPECT_EQ(2u, built.m_node->GetChildCount());
    }
}

// ---- Refusals -------------------------------------------------------------------------------

struct RefusalCase
{
    const char* m_name;
    BuilderCall m_call;
    // ThrownText; a text ending in "|" names the place without its line.
    const char* m_thrown;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.m_name;
}

// A true flag removes the argument, hence the negations: Without(call, false, true, false) drops
// just the collator factory.
BuilderCall Without(BuilderCall call, bool type, bool collators, bool functors)
{
    call.m_withType = !type;
    call.m_withCollatorFactory = !collators;
    call.m_withFunctorFactory = !functors;
    return call;
}

// Takes the call by value, like the helpers around it, so these can be nested around Quantified or
// In without changing a shared call. A code of 0 would leave the type as it is.
BuilderCall Forced(BuilderCall call, short sqlType)
{
    call.m_forcedSqlType = sqlType;
    return call;
}

BuilderCall WithCollators(BuilderCall call, CollatorMode mode)
{
    call.m_collatorMode = mode;
    return call;
}

BuilderCall WithFunctors(BuilderCall call, RecordingFunctorFactory::Mode mode)
{
    call.m_functorMode = mode;
    return call;
}

class ETSubqueryFactoryRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(ETSubqueryFactoryRefusalTest, RefusesAndReleasesEverything)
{
    const RefusalCase& c = GetParam();
    Built built(c.m_call);
    const std::string expected = c.m_thrown;
    // Needs a text that is not empty, as back() is undefined on an empty string.
    if ('|' == expected.back())
    {
        // Cuts the thrown text after its last bar, so the number that follows is not compared. If
        // nothing was thrown, the text has no bar, rfind gives npos, npos + 1 wraps to 0, and the
        // empty result fails the comparison.
        EXPECT_EQ(expected, built.m_thrown.substr(0, built.m_thrown.rfind('|') + 1));
    }
    else
    {
        EXPECT_EQ(expected, built.m_thrown);
    }
    // The three checks below hold for each refusal, whether it came from the argument check, the
    // type, the operator, the node or one of the factories.
    EXPECT_EQ(nullptr, built.m_node.get());
    EXPECT_TRUE(built.m_subqueryDeleted) << "the subquery goes with the failed call";
    EXPECT_EQ(1, built.m_left->GetRefCount());
    EXPECT_EQ(0, built.m_references.Outstanding());
}



// Where a number ends the text it is compared too, which tells apart refusals that otherwise read
// alike: a binary type gives 715 for ANY and 995 for ALL. An unknown operator is refused at the
// same place for INTEGER and GUID (190), but for character types the place depends on the
// empty-string mode (164 clear, 145 set). A missing collator factory is refused for INTEGER as
// well, although a typed comparison uses no collator.
const RefusalCase REFUSAL_CASES[] = {
    {"AnyBinary", Quantified(ANY, EQ, SQL_BINARY),
        "InvalidOperation|MakeNewQuantifiedComparison|ETree/Boolean/ETComparisonFactory|715"},
    {"AllVarbinary", Quantified(ALL, EQ, SQL_VARBINARY),
        "InvalidOperation|MakeNewQuantifiedComparison|ETree/Boolean/ETComparisonFactory|995"},
    {"InLongVarbinary", In(SQL_LONGVARBINARY),
        "InvalidOperation|MakeNewInPredicate|ETree/Boolean/ETComparisonFactory|1295"},
    {"AnyTypeZero", Quantified(ANY, EQ, 0), "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|814"},
    {"AllType94", Forced(Quantified(ALL, EQ, SQL_INTEGER), 94),
        "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|1094"},
    {"InType13", Forced(In(SQL_INTEGER), 13), "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|1300"},
    {"AnyOperatorSix", Quantified(ANY, static_cast<SEComparisonType>(6), SQL_INTEGER),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|190"},
    {"AllGuidOperatorSix", Quantified(ALL, static_cast<SEComparisonType>(6), SQL_GUID),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|190"},
    {"CharOperatorMinusOneSettingClear", Quantified(ANY, static_cast<SEComparisonType>(-1), SQL_VARCHAR, false, false),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|164"},
    {"CharOperatorMinusOneSettingSet", Quantified(ALL, static_cast<SEComparisonType>(-1), SQL_VARCHAR, false, true),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|145"},
    {"QuantifiedWithoutType", Without(Quantified(ANY, EQ, SQL_INTEGER), true, false, false),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|537"},
    {"QuantifiedWithoutCollatorFactory", Without(Quantified(ALL, EQ, SQL_INTEGER), false, true, false),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|537"},
    {"InWithoutCollatorFactory", Without(In(SQL_INTEGER), false, true, false),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|1115"},
    {"InWithoutFunctorFactory", Without(In(SQL_INTEGER), false, false, true),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|1115"},
    {"InWithoutType", Without(In(SQL_INTEGER), true, false, false),
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|1115"},
    // A collator factory that gives no collator: refused before any evaluation could use it.
    {"AnyCharWithoutCollator", WithCollators(Quantified(ANY, EQ, SQL_VARCHAR), HANDS_OUT_NONE),
        "InvalidArgument|./Include/ETree/ETCharQuantifiedComparisonT|"},
    {"AllCharWithoutCollator", WithCollators(Quantified(ALL, LT, SQL_WCHAR, false, true), HANDS_OUT_NONE),
        "InvalidArgument|./Include/ETree/ETCharQuantifiedComparisonT|"},
    {"InCharWithoutCollator", WithCollators(In(SQL_VARCHAR), HANDS_OUT_NONE),
        "InvalidArgument|./Include/ETree/ETCharInSQPredicateT|"},
    {"InCharWithoutCollatorSettingSet", WithCollators(In(SQL_WVARCHAR, false, true), HANDS_OUT_NONE),
        "InvalidArgument|./Include/ETree/ETCharInSQPredicateT|"},
    // What a factory throws passes unchanged.
    {"CollatorFactoryFails", WithCollators(Quantified(ANY, EQ, SQL_VARCHAR), FAILS),
        "InvalidOperation|CreateCollator|ScriptedCollatorFactory|"},
    {"InCollatorFactoryFails", WithCollators(In(SQL_CHAR), FAILS),
        "InvalidOperation|CreateCollator|ScriptedCollatorFactory|"},
    {"FunctorFactoryFails", WithFunctors(In(SQL_INTEGER), RecordingFunctorFactory::FAILING),
        "InvalidOperation|CreateComparisonFunctor|RecordingFunctorFactory|"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ETSubqueryFactoryRefusalTest, ::testing::ValuesIn(REFUSAL_CASES),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.m_name); });

// Built always supplies a value and a subquery, so these two calls are made directly.
TEST(ETSubqueryFactoryRefusalTest, AMissingValueOrSubqueryIsRefused)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    ScriptedCollatorFactory collators;
    RecordingFunctorFactory functors(RecordingFunctorFactory::NONE);
    Orvex::DSI::DSIColumnMetadata column;
    // Declared outside the lambda so that it outlives the relation, which is deleted inside the
    // call.
    bool deleted = false;
    EXPECT_EQ("InvalidArgument|ETree/Boolean/ETComparisonFactory|537", ThrownText([&] {
        // The value is what is missing here; the subquery has already been handed over and must
        // still be deleted.
        ETComparisonFactory::MakeNewQuantifiedComparison(ANY, EQ, type.get(), column, SharedPtr<ETValueExpr>(),
            AutoPtr<ETRelationalExpr>(new WatchedRelation(deleted)), &collators, false);
    }));
    EXPECT_TRUE(deleted);
    SharedPtr<ETValueExpr> left(new ETScriptedValueExpr());
    // The reverse case: the value is present and the subquery missing, and the copy of the value
    // passed in must be released again.
    EXPECT_EQ("InvalidArgument|ETree/Boolean/ETComparisonFactory|1115", ThrownText([&] {
        ETComparisonFactory::MakeNewInPredicate(
            type.get(), column, left, AutoPtr<ETRelationalExpr>(), &collators, &functors, false);
    }));
    EXPECT_EQ(1, left->GetRefCount());
    EXPECT_TRUE(functors.m_asked.empty()) << "nothing is offered before the arguments are checked";
}

// ---- A data source's IN functor -------------------------------------------------------------

class ETSubqueryFactoryCustomInTest : public ::testing::TestWithParam<short>
{
};

// The types include SQL_LONGVARBINARY, which MakeNewInPredicate refuses when no functor is
// offered, so the offer has to be taken up before the type is judged.
TEST_P(ETSubqueryFactoryCustomInTest, TheOfferedFunctorWinsForEveryType)
{
    BuilderCall call = WithFunctors(In(GetParam()), RecordingFunctorFactory::OFFERS);
    Built built(call);
    ASSERT_EQ("nothing thrown", built.m_thrown);
    // The plain class without a template argument: the functor replaces the typed comparison.
    EXPECT_EQ("ETInSQPredicate", NodeClassName(*built.m_node));
    EXPECT_EQ(std::vector<SEComparisonType>{SE_COMP_EQUAL}, built.m_functors.m_asked);
    EXPECT_EQ(0, built.m_collators.Calls()) << "the data source gets the collator factory, not a collator";

    // A NULL value over one row: the functor, not the engine, decides, also for a NULL.
    built.m_subquery->AddRow({"1"});
    // The row was added after the build through the borrowed pointer; the node sees it because it
    // owns that same relation.
    built.m_node->Open();
    EXPECT_STREQ("UNKNOWN", TruthName(built.m_node->Evaluate()));
    // The value was never set and so is NULL. The engine's own IN would answer this from one move
    // without reading the row; here the row is read and the functor is called once.
    EXPECT_EQ(1, built.m_functors.m_calls);
    EXPECT_EQ(1, built.m_subquery->Calls("RetrieveData"));
}

// The data source's IN reads the value before it rewinds the subquery: a value that fails leaves
// the subquery where it was, and the next evaluation starts afresh.
TEST(ETSubqueryFactoryCustomInOrderTest, AFailingValueLeavesTheSubqueryUntouched)
{
    Built built(WithFunctors(In(SQL_INTEGER), RecordingFunctorFactory::OFFERS));
    ASSERT_EQ("nothing thrown", built.m_thrown);
    built.m_subquery->AddRow({"1"});
    built.m_node->Open();
    // The downcast holds because Built creates m_left as an ETScriptedValueExpr.
    auto* left = static_cast<ETScriptedValueExpr*>(built.m_left.Get());
    left->FailOn("RetrieveData");
    EXPECT_THROW(built.m_node->Evaluate(), ETScriptedFailure);
    EXPECT_EQ(0, built.m_subquery->Calls("Reset"));
    EXPECT_EQ(0, built.m_subquery->Calls("Move"));

    left->FailOn("");
    EXPECT_STREQ("UNKNOWN", TruthName(built.m_node->Evaluate()));
    // One in total, so the failed evaluation added none and the successful one rewound as usual.
    EXPECT_EQ(1, built.m_subquery->Calls("Reset"));
    EXPECT_EQ(1, built.m_functors.m_calls);
}

INSTANTIATE_TEST_SUITE_P(Types, ETSubqueryFactoryCustomInTest,
    ::testing::Values(SQL_INTEGER, SQL_VARCHAR, SQL_BINARY, SQL_LONGVARBINARY, SQL_GUID),
    [](const ::testing::TestParamInfo<short>& info) {
        // A minus sign is not allowed in a test name, so the sign becomes a suffix. Without it two
        // names would collide: SQL_INTEGER is 4 and SQL_LONGVARBINARY is -4, which give Type4 and
        // Type4Negative.
        return "Type" + std::to_string(info.param < 0 ? -info.param : info.param) + (info.param < 0 ? "Negative" : "");
    });

} // namespace
