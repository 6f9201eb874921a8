#include "ETComparisonTestSupport.h"
#include "ETScriptedValueExpr.h"
#include "ETThrownText.h"

#include "SQLEngine/ETree/Boolean/ETComparison.h"
#include "SQLEngine/ETree/Boolean/ETComparisonDispatchRows.h"
#include "SQLEngine/ETree/Boolean/ETComparisonFactory.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orvex::SQLEngine;
using namespace Orvex::Support;
using namespace ETTestSupport;

namespace {

constexpr const char* FACTORY_PATH = "ETree/Boolean/ETComparisonFactory";

// The factory's inputs, with operands whose references the tests count.
class ETComparisonFactoryTest : public ::testing::Test
{
protected:
    ETComparisonFactoryTest() : m_collators(new CountingCollator()) {}

    ETBooleanExpr* Make(short sqlType, bool isUnsigned, int op, bool emptyIsNull = false)
    {
        std::unique_ptr<SqlTypeMetadata> type = MakeType(IsDescribable(sqlType) ? sqlType : SQL_INTEGER, isUnsigned);
        // A code no description is made for: the factory reads only the code.
        type->SetSqlType(sqlType);
        return ETComparisonFactory::MakeNewComparison(static_cast<SEComparisonType>(op), type.get(), m_column, m_left,
            m_right, &m_functors, &m_collators, emptyIsNull);
    }

    static bool IsDescribable(short sqlType) { return (13 != sqlType) && (94 != sqlType) && (-12 != sqlType); }

    // The class built, or what was thrown with all its parameters.
    std::string Built(short sqlType, bool isUnsigned, int op, bool emptyIsNull = false)
    {
        std::string name;
        const std::string thrown = ThrownText([&] {
            std::unique_ptr<ETBooleanExpr> node(Make(sqlType, isUnsigned, op, emptyIsNull));
            name = NodeClassName(*node);
        });
        return name.empty() ? thrown : name;
    }

    void ExpectOperandsHeldOnlyByTheTest() const
    {
        EXPECT_EQ(1, m_left->GetRefCount());
        EXPECT_EQ(1, m_right->GetRefCount());
    }

    Orvex::DSI::DSIColumnMetadata m_column;
    SharedPtr<ETValueExpr> m_left = SharedPtr<ETValueExpr>(new ETScriptedValueExpr());
    SharedPtr<ETValueExpr> m_right = SharedPtr<ETValueExpr>(new ETScriptedValueExpr());
    ScriptedFunctorFactory m_functors;
    ScriptedCollatorFactory m_collators;
};

struct DispatchCase
{
    const char* name;
    short sqlType;
    bool isUnsigned;
    int op;
    bool emptyIsNull;
    const char* expected;
};

class ETComparisonDispatchTest : public ETComparisonFactoryTest, public ::testing::WithParamInterface<DispatchCase>
{
};

TEST_P(ETComparisonDispatchTest, BuildsTheClassOfTypeSignOperatorAndMode)
{
    const DispatchCase& c = GetParam();
    EXPECT_EQ(c.expected, Built(c.sqlType, c.isUnsigned, c.op, c.emptyIsNull));
    ExpectOperandsHeldOnlyByTheTest();
}

const std::vector<DispatchCase> DISPATCH_CASES = {
    {"Guid", SQL_GUID, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWGuid>>"},
    {"WLongVarChar", SQL_WLONGVARCHAR, false, 1, false, "ETCharComparisonT<ETNECharFunctorT<false>>"},
    {"WVarCharEmptyIsNull", SQL_WVARCHAR, false, 2, true, "ETCharComparisonT<ETGTCharFunctorT<true>>"},
    {"WChar", SQL_WCHAR, false, 3, false, "ETCharComparisonT<ETGECharFunctorT<false>>"},
    {"BitSigned", SQL_BIT, false, 4, false, "ETComparisonT<ETLTFunctorT<unsigned char>>"},
    {"BitUnsigned", SQL_BIT, true, 4, false, "ETComparisonT<ETLTFunctorT<unsigned char>>"},
    {"TinyIntSigned", SQL_TINYINT, false, 5, false, "ETComparisonT<ETLEFunctorT<signed char>>"},
    {"TinyIntUnsigned", SQL_TINYINT, true, 5, false, "ETComparisonT<ETLEFunctorT<unsigned char>>"},
    {"BigIntSigned", SQL_BIGINT, false, 0, false, "ETComparisonT<ETEQFunctorT<long long>>"},
    {"BigIntUnsigned", SQL_BIGINT, true, 0, false, "ETComparisonT<ETEQFunctorT<unsigned long long>>"},
    {"LongVarChar", SQL_LONGVARCHAR, false, 4, true, "ETCharComparisonT<ETLTCharFunctorT<true>>"},
    {"Char", SQL_CHAR, false, 5, false, "ETCharComparisonT<ETLECharFunctorT<false>>"},
    {"VarCharEmptyIsNull", SQL_VARCHAR, false, 0, true, "ETCharComparisonT<ETEQCharFunctorT<true>>"},
    {"VarChar", SQL_VARCHAR, false, 0, false, "ETCharComparisonT<ETEQCharFunctorT<false>>"},
    {"Numeric", SQL_NUMERIC, false, 1, false, "ETComparisonT<ETNEFunctorT<TDWExactNumericType>>"},
    {"Decimal", SQL_DECIMAL, false, 2, false, "ETComparisonT<ETGTFunctorT<TDWExactNumericType>>"},
    {"IntegerSigned", SQL_INTEGER, false, 3, false, "ETComparisonT<ETGEFunctorT<int>>"},
    {"IntegerUnsigned", SQL_INTEGER, true, 3, false, "ETComparisonT<ETGEFunctorT<unsigned int>>"},
    {"SmallIntSigned", SQL_SMALLINT, false, 4, false, "ETComparisonT<ETLTFunctorT<short>>"},
    {"SmallIntUnsigned", SQL_SMALLINT, true, 4, false, "ETComparisonT<ETLTFunctorT<unsigned short>>"},
    {"FloatIsDouble", SQL_FLOAT, false, 5, false, "ETComparisonT<ETLEFunctorT<double>>"},
    {"Real", SQL_REAL, false, 5, false, "ETComparisonT<ETLEFunctorT<float>>"},
    {"Double", SQL_DOUBLE, false, 0, false, "ETComparisonT<ETEQFunctorT<double>>"},
    {"OdbcTwoDate", SQL_DATE, false, 1, false, "ETComparisonT<ETNEFunctorT<TDWDate>>"},
    {"TypeDate", SQL_TYPE_DATE, false, 1, false, "ETComparisonT<ETNEFunctorT<TDWDate>>"},
    {"OdbcTwoTime", SQL_TIME, false, 2, false, "ETComparisonT<ETGTFunctorT<TDWTime>>"},
    {"TypeTime", SQL_TYPE_TIME, false, 2, false, "ETComparisonT<ETGTFunctorT<TDWTime>>"},
    {"OdbcTwoTimestamp", SQL_TIMESTAMP, false, 3, false, "ETComparisonT<ETGEFunctorT<TDWTimestamp>>"},
    {"TypeTimestamp", SQL_TYPE_TIMESTAMP, false, 3, false, "ETComparisonT<ETGEFunctorT<TDWTimestamp>>"},
    {"IntervalYear", SQL_INTERVAL_YEAR, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWSingleFieldInterval>>"},
    {"IntervalMonth", SQL_INTERVAL_MONTH, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWSingleFieldInterval>>"},
    {"IntervalDay", SQL_INTERVAL_DAY, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWSingleFieldInterval>>"},
    {"IntervalHour", SQL_INTERVAL_HOUR, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWSingleFieldInterval>>"},
    {"IntervalMinute", SQL_INTERVAL_MINUTE, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWSingleFieldInterval>>"},
    {"IntervalSecond", SQL_INTERVAL_SECOND, false, 0, false, "ETComparisonT<ETEQFunctorT<TDWSecondInterval>>"},
    {"IntervalYearToMonth", SQL_INTERVAL_YEAR_TO_MONTH, false, 4, false,
        "ETComparisonT<ETLTFunctorT<TDWYearMonthInterval>>"},
    {"IntervalDayToHour", SQL_INTERVAL_DAY_TO_HOUR, false, 1, false, "ETComparisonT<ETNEFunctorT<TDWDayHourInterval>>"},
    {"IntervalDayToMinute", SQL_INTERVAL_DAY_TO_MINUTE, false, 1, false,
        "ETComparisonT<ETNEFunctorT<TDWDayMinuteInterval>>"},
    {"IntervalDayToSecond", SQL_INTERVAL_DAY_TO_SECOND, false, 1, false,
        "ETComparisonT<ETNEFunctorT<TDWDaySecondInterval>>"},
    {"IntervalHourToMinute", SQL_INTERVAL_HOUR_TO_MINUTE, false, 1, false,
        "ETComparisonT<ETNEFunctorT<TDWHourMinuteInterval>>"},
    {"IntervalHourToSecond", SQL_INTERVAL_HOUR_TO_SECOND, false, 1, false,
        "ETComparisonT<ETNEFunctorT<TDWHourSecondInterval>>"},
    {"IntervalMinuteToSecond", SQL_INTERVAL_MINUTE_TO_SECOND, false, 1, false,
        "ETComparisonT<ETNEFunctorT<TDWMinuteSecondInterval>>"},
    // Refusals: the binary types before the operator is looked at, unknown codes by name.
    {"VarBinary", SQL_VARBINARY, false, 0, false,
        "InvalidOperation|MakeNewComparison|ETree/Boolean/ETComparisonFactory|419"},
    {"BinaryBadOperator", SQL_BINARY, false, 6, false,
        "InvalidOperation|MakeNewComparison|ETree/Boolean/ETComparisonFactory|419"},
    {"LongVarBinary", SQL_LONGVARBINARY, true, 2, true,
        "InvalidOperation|MakeNewComparison|ETree/Boolean/ETComparisonFactory|419"},
    {"UnknownZero", 0, false, 0, false, "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|518"},
    {"UnknownThirteen", 13, false, 0, false, "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|518"},
    {"UnknownNinetyFour", 94, false, 0, false, "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|518"},
    {"UnknownBelowGuid", -12, false, 0, false, "InvalidSqlDataType|UNKNOWN|ETree/Boolean/ETComparisonFactory|518"},
    {"IntegerBadOperator", SQL_INTEGER, false, 6, false, "InvalidArgument|ETree/Boolean/ETComparisonFactory|115"},
    {"IntegerNegativeOperator", SQL_INTEGER, false, -1, false,
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|115"},
    {"GuidBadOperator", SQL_GUID, false, 6, false, "InvalidArgument|ETree/Boolean/ETComparisonFactory|115"},
    {"YearToMonthBadOperator", SQL_INTERVAL_YEAR_TO_MONTH, false, 6, false,
        "InvalidArgument|ETree/Boolean/ETComparisonFactory|115"},
    {"CharBadOperatorEmptyIsNull", SQL_CHAR, false, 6, true, "InvalidArgument|ETree/Boolean/ETComparisonFactory|70"},
    {"CharBadOperator", SQL_CHAR, false, 6, false, "InvalidArgument|ETree/Boolean/ETComparisonFactory|89"},
};

INSTANTIATE_TEST_SUITE_P(Table, ETComparisonDispatchTest, ::testing::ValuesIn(DISPATCH_CASES),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

// Every operator code gives its functor and is the code the node records and logs.
TEST_F(ETComparisonFactoryTest, OperatorCodesPickTheirFunctors)
{
    const std::vector<std::string> names = {"EQ", "NE", "GT", "GE", "LT", "LE"};
    for (int op = SE_COMP_EQUAL; op <= SE_COMP_LESS_THAN_OR_EQUAL; ++op)
    {
        for (short sqlType : {SQL_SMALLINT, SQL_VARCHAR})
        {
            std::unique_ptr<ETBooleanExpr> node(Make(sqlType, false, op));
            const std::string name = NodeClassName(*node);
            EXPECT_NE(std::string::npos, name.find("ET" + names[op])) << name;
            EXPECT_EQ(op, static_cast<ETComparison&>(*node).GetComparisonType());
            EXPECT_EQ("ETComparison: " + names[op], node->GetLogString().GetAsUTF8());
            EXPECT_FALSE(node->IsOpen());
        }
    }
}

TEST_F(ETComparisonFactoryTest, NodeHoldsOneReferenceToEachOperandAndToTheCollator)
{
    auto* collator = new CountingCollator();
    SharedPtr<ICollator> held(collator);
    ScriptedCollatorFactory collators(collator);
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_WVARCHAR);
    {
        std::unique_ptr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(
            SE_COMP_EQUAL, type.get(), m_column, m_left, m_right, &m_functors, &collators, false));
        EXPECT_EQ(2, m_left->GetRefCount());
        EXPECT_EQ(2, m_right->GetRefCount());
        // The test's, the factory's, and the node's.
        EXPECT_EQ(3, collator->GetRefCount());
        EXPECT_EQ(1, collators.Calls());
    }
    ExpectOperandsHeldOnlyByTheTest();
    EXPECT_EQ(2, collator->GetRefCount());
}

TEST_F(ETComparisonFactoryTest, MissingInputsAreRefusedBeforeTheDataSourceIsAsked)
{
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_INTEGER);
    const std::string refused = std::string("InvalidArgument|") + FACTORY_PATH + "|228";
    auto make = [&](SqlTypeMetadata* t, SharedPtr<ETValueExpr> l, SharedPtr<ETValueExpr> r, IFunctorFactory* f,
                    ICollatorFactory* c) {
        return ThrownText(
            [&] { delete ETComparisonFactory::MakeNewComparison(SE_COMP_EQUAL, t, m_column, l, r, f, c, false); });
    };
    EXPECT_EQ(refused, make(type.get(), SharedPtr<ETValueExpr>(), m_right, &m_functors, &m_collators));
    EXPECT_EQ(refused, make(type.get(), m_left, SharedPtr<ETValueExpr>(), &m_functors, &m_collators));
    EXPECT_EQ(refused, make(nullptr, m_left, m_right, &m_functors, &m_collators));
    EXPECT_EQ(refused, make(type.get(), m_left, m_right, &m_functors, nullptr));
    EXPECT_EQ(refused, make(type.get(), m_left, m_right, nullptr, &m_collators));
    EXPECT_EQ(0, m_functors.Calls());
    EXPECT_EQ(std::string("InvalidArgument|") + FACTORY_PATH + "|1317", ThrownText([&] {
        ETComparisonFactory::MakeNewCustomComparison(
            SE_COMP_EQUAL, type.get(), m_column, m_left, m_right, &m_functors, nullptr, false);
    }));
    ExpectOperandsHeldOnlyByTheTest();
}

// A data source's functor wins for every type, also for those the engine cannot compare.
TEST_F(ETComparisonFactoryTest, DataSourceFunctorWinsForEveryType)
{
    m_functors.Offer(ET_UNKNOWN);
    // The node's requests need a holder of the type, which codes outside the table have not, so
    // the table's codes are tried, the binary ones among them.
    for (const ETComparisonDispatchRow& row : ET_COMPARISON_DISPATCH_ROWS)
    {
        const short sqlType = row.m_sqlType;
        SCOPED_TRACE(sqlType);
        std::unique_ptr<SqlTypeMetadata> type = MakeType(sqlType);
        std::unique_ptr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(SE_COMP_GREATER_THAN_OR_EQUAL,
            type.get(), m_column, m_left, m_right, &m_functors, &m_collators, false));
        EXPECT_EQ("ETComparison", NodeClassName(*node));
        EXPECT_EQ(SE_COMP_GREATER_THAN_OR_EQUAL, static_cast<ETComparison&>(*node).GetComparisonType());
        EXPECT_EQ(ET_UNKNOWN, node->Evaluate());
        node.reset();
        EXPECT_TRUE(m_functors.OfferedDeleted());
    }
    EXPECT_EQ(0, m_collators.Calls());
    ExpectOperandsHeldOnlyByTheTest();
}

// Whatever fails while a node is built, the operands and the collator are held as before.
TEST_F(ETComparisonFactoryTest, FailuresLeaveReferenceCountsAsBefore)
{
    auto* collator = new CountingCollator();
    SharedPtr<ICollator> held(collator);
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_VARCHAR);
    auto attempt = [&](ICollatorFactory& collators, int op) {
        return ThrownPlace([&] {
            delete ETComparisonFactory::MakeNewComparison(
                static_cast<SEComparisonType>(op), type.get(), m_column, m_left, m_right, &m_functors, &collators, false);
        });
    };

    ScriptedCollatorFactory failing(collator);
    failing.FailNextCall();
    ScriptedCollatorFactory none;
    ScriptedCollatorFactory giving(collator);
    const int collatorReferences = collator->GetRefCount();
    EXPECT_EQ("InvalidOperation|CreateCollator|ScriptedCollatorFactory", attempt(failing, SE_COMP_EQUAL));

    EXPECT_EQ("InvalidArgument|./Include/ETree/ETCharComparisonT|75", ThrownText([&] {
        delete ETComparisonFactory::MakeNewComparison(
            SE_COMP_EQUAL, type.get(), m_column, m_left, m_right, &m_functors, &none, false);
    }));

    EXPECT_EQ(std::string("InvalidArgument|") + FACTORY_PATH + "|89", ThrownText([&] {
        delete ETComparisonFactory::MakeNewComparison(
            static_cast<SEComparisonType>(7), type.get(), m_column, m_left, m_right, &m_functors, &giving, false);
    }));
    EXPECT_EQ(collatorReferences, collator->GetRefCount());

    m_functors.FailNextCall();
    EXPECT_EQ("InvalidOperation|CreateComparisonFunctor|ScriptedFunctorFactory", attempt(giving, SE_COMP_EQUAL));
    ExpectOperandsHeldOnlyByTheTest();
    EXPECT_EQ(collatorReferences, collator->GetRefCount());
}

// The default factories: typed and character comparisons evaluate end to end.
TEST_F(ETComparisonFactoryTest, DefaultFactoriesBuildWorkingComparisons)
{
    DSIExtFunctorFactory functors;
    DSIExtCollatorFactory collators;
    auto* left = new ETScriptedValueExpr();
    auto* right = new ETScriptedValueExpr();
    left->SetValue("abc  ");
    right->SetValue("abd");
    std::unique_ptr<SqlTypeMetadata> type = MakeType(SQL_CHAR);
    std::unique_ptr<ETBooleanExpr> node(ETComparisonFactory::MakeNewComparison(SE_COMP_LESS_THAN, type.get(), m_column,
        SharedPtr<ETValueExpr>(left), SharedPtr<ETValueExpr>(right), &functors, &collators, false));
    node->Open();
    EXPECT_EQ(ET_TRUE, node->Evaluate());
}

} // namespace
