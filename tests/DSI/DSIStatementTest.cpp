/*
 * Exercises the property store of DSIStatement: default values, limits, custom properties and
 * cloning. Some properties have an upper and a lower limit stored under keys of their own, and
 * IsValueSupported and GetNewSimilarValue read these to accept a value or to offer the nearest
 * allowed one. The tests set the limits through SetProperty, then ask both methods about the same
 * value, since their answers have to fit together. Failures are recognised by message key and
 * parameters.
 */
#include "DSI/DSIException.h"
#include "DSI/DSIStatement.h"
#include "DSITestHelpers.h"
#include "Support/AttributeData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;
using Orvex::Support::AttributeData;

// The smallest concrete statement: it has no parent and no data engine, so only the property
// functions can be used on it. Passing false leaves the store without defaults.
class TestStatement : public DSIStatement
{
public:
    explicit TestStatement(bool setDefaults = true) : DSIStatement(nullptr, setDefaults) {}
    IDataEngine* CreateDataEngine() override { return nullptr; }
};

DSIStmtPropertyKey Key(int key)
{
    return DSIStmtPropertyKey(key);
}

// The factory returns a raw pointer; wrapping it keeps ownership in the test for calls that are
// merely shown the value.
std::unique_ptr<AttributeData> Native(std::uintptr_t value)
{
    return std::unique_ptr<AttributeData>(AttributeData::MakeNewUIntNativeAttributeData(value));
}

TEST(DSIStatement, Defaults)
{
    TestStatement statement;
    EXPECT_EQ(0u, statement.GetProperty(Key(1))->GetUIntNativeValue());
    EXPECT_EQ(0u, statement.GetProperty(Key(2))->GetUIntNativeValue());
    EXPECT_EQ(0u, statement.GetProperty(Key(3))->GetUIntNativeValue());
    EXPECT_EQ(0, statement.GetProperty(Key(4))->GetUInt16Value());
    EXPECT_EQ(1u, statement.GetProperty(Key(5))->GetUIntNativeValue());
    // Key 100 is the upper limit of property 1, while 104 and 105 are the limits of property 3.
    // The keys in the loop below have no default, so reading them throws and names the key.
    EXPECT_EQ(0xFFFFFFFFu, statement.GetProperty(Key(100))->GetUIntNativeValue());
    EXPECT_EQ(0u, statement.GetProperty(Key(104))->GetUIntNativeValue());
    EXPECT_EQ(0u, statement.GetProperty(Key(105))->GetUIntNativeValue());
    for (const int absent : { 101, 102, 103 })
    {
        const DSIException e = CatchError<DSIException>([&] { statement.GetProperty(Key(absent)); });
        EXPECT_EQ("DSIStmtPropNotFound", KeyOf(e));
        EXPECT_EQ(std::vector<std::string>{ std::to_string(absent) }, ParamsOf(e));
    }
    // Without defaults even a basic property is missing, and reading it throws instead of
    // returning null.
    EXPECT_THROW(TestStatement(false).GetProperty(Key(1)), DSIException);
}

// Property 2 (max rows) checked against every combination of its limits
// (102 upper, 103 lower): absent, an upper of 0, an upper, a lower, both, both equal.
struct LimitCase
{
    const char* name;
    long upper;  // -1: absent
    long lower;  // -1: absent
    std::uintptr_t value;
    bool supported;
    // No similar value is expected in two situations: the value is supported already, or both
    // limits are equal.
    long similar;  // -1: no similar value
};

class StatementLimitTest : public testing::TestWithParam<LimitCase>
{
};

TEST_P(StatementLimitTest, SupportAndSimilarValue)
{
    const LimitCase& c = GetParam();
    // By default neither 102 nor 103 is present, so an absent limit is tested simply by not
    // setting it.
    TestStatement statement;
    if (-1 != c.upper)
    {
        statement.SetProperty(Key(102), AttributeData::MakeNewUIntNativeAttributeData(c.upper));
    }
    if (-1 != c.lower)
    {
        statement.SetProperty(Key(103), AttributeData::MakeNewUIntNativeAttributeData(c.lower));
    }
    const auto value = Native(c.value);
    EXPECT_EQ(c.supported, statement.IsValueSupported(Key(2), value.get()));
    // The returned object is new and belongs to the caller, hence the smart pointer.
    const std::unique_ptr<AttributeData> similar(statement.GetNewSimilarValue(Key(2), value.get()));
    if (-1 == c.similar)
    {
        EXPECT_EQ(nullptr, similar);
    }
    else
    {
        ASSERT_NE(nullptr, similar);
        EXPECT_EQ(static_cast<std::uintptr_t>(c.similar), similar->GetUIntNativeValue());
    }
}

// Both limits are inclusive, and an upper limit of 0 means none, though a lower limit beside it
// still applies. The similar value is the limit that was crossed: with 4 to 10, a 12 gives 10 and
// a 1 gives 4. Equal limits of 5 reject 6 and 1 without offering a substitute.
INSTANTIATE_TEST_SUITE_P(
    Limits,
    StatementLimitTest,
    testing::ValuesIn(std::vector<LimitCase>{
        { "NoLimits", -1, -1, 123456, true, -1 },
        { "UpperZeroIsNoLimit", 0, -1, 123456, true, -1 },
        { "BelowUpper", 10, -1, 9, true, -1 },
        { "AtUpper", 10, -1, 10, true, -1 },
        { "AboveUpper", 10, -1, 11, false, 10 },
        { "BelowLower", -1, 4, 3, false, 4 },
        { "AtLower", -1, 4, 4, true, -1 },
        { "BetweenLimits", 10, 4, 7, true, -1 },
        { "AboveBoth", 10, 4, 12, false, 10 },
        { "BelowBoth", 10, 4, 1, false, 4 },
        { "EqualLimitsExact", 5, 5, 5, true, -1 },
        { "EqualLimitsOther", 5, 5, 6, false, -1 },
        { "EqualLimitsBelow", 5, 5, 1, false, -1 },
        { "UpperZeroWithLower", 0, 3, 1, false, 3 },
    }),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(DSIStatement, DefaultMaxLengthLimit)
{
    TestStatement statement;
    EXPECT_TRUE(statement.IsValueSupported(Key(1), Native(0xFFFFFFFFu).get()));
    // Where the native integer has 32 bits, adding 1 would wrap around to 0 and test nothing
    // useful.
    if (sizeof(std::uintptr_t) > 4)
    {
        const auto tooLong = Native(std::uintptr_t(0xFFFFFFFFu) + 1);
        EXPECT_FALSE(statement.IsValueSupported(Key(1), tooLong.get()));
        const std::unique_ptr<AttributeData> similar(statement.GetNewSimilarValue(Key(1), tooLong.get()));
        ASSERT_NE(nullptr, similar);
        EXPECT_EQ(0xFFFFFFFFu, similar->GetUIntNativeValue());
    }
    // The default upper limit of property 3 is 0, which counts as no limit, so a large value
    // passes.
    EXPECT_TRUE(statement.IsValueSupported(Key(3), Native(86400).get()));
}

TEST(DSIStatement, RetrieveDataAlwaysSupportedOthersNeedLimits)
{
    TestStatement statement(false);
    // Property 5 accepts a value without consulting limits, even in an empty store. It has no
    // limit keys, however, so asking for a similar value throws for it just as for property 4.
    EXPECT_TRUE(statement.IsValueSupported(Key(5), Native(77).get()));
    for (const int key : { 4, 5 })
    {
        const DSIException e = CatchError<DSIException>([&] { statement.GetNewSimilarValue(Key(key), Native(1).get()); });
        EXPECT_EQ("DSIStmtPropLimitNotFound", KeyOf(e));
        EXPECT_EQ(std::vector<std::string>{ std::to_string(key) }, ParamsOf(e));
    }
    EXPECT_EQ(
        "DSIStmtPropLimitNotFound",
        KeyOf(CatchError<DSIException>([&] { statement.IsValueSupported(Key(4), Native(1).get()); })));
}

TEST(DSIStatement, CustomPropertiesAndClone)
{
    TestStatement statement;
    EXPECT_FALSE(statement.IsCustomProperty(1));
    EXPECT_EQ("CustomPropNotFound", KeyOf(CatchError<DSIException>([&] { statement.GetCustomProperty(8); })));
    EXPECT_EQ("CustomPropNotFound", KeyOf(CatchError<DSIException>([&] { statement.GetCustomPropertyType(8); })));
    const DSIException e = CatchError<DSIException>(
        [&] { statement.SetCustomProperty(8, AttributeData::MakeNewUInt32AttributeData(1)); });
    EXPECT_EQ(std::vector<std::string>{ "8" }, ParamsOf(e));

    // The map starts with a foreign entry to show that cloning replaces the contents and does not
    // merge into them. The eight entries expected afterwards are the defaults: 1 to 5, 100, 104
    // and 105.
    DSIStmtPropertyMap copies{ { Key(999), AttributeData::MakeNewUInt32AttributeData(3) } };
    statement.ClonePropertyMap(copies);
    EXPECT_EQ(8u, copies.size());
    EXPECT_EQ(0u, copies.count(Key(999)));
    // Different pointers with equal values: the clone holds its own objects, so changing or
    // deleting one does not touch the statement.
    EXPECT_NE(statement.GetProperty(Key(5)), copies.at(Key(5)));
    EXPECT_EQ(1u, copies.at(Key(5))->GetUIntNativeValue());
    // The map holds raw pointers and frees nothing itself, so whoever asked for the clone has to
    // delete the copies.
    for (auto& entry : copies)
    {
        delete entry.second;
    }
}

} // namespace
