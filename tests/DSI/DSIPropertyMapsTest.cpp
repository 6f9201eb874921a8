/*
 * Verifies the lookup tables that translate numeric attribute and info type ids into property keys
 * for connections, drivers, environments and statements. Most tests probe a whole range of ids and
 * compare the resulting map with an expected one, so a missing, changed or additional entry fails
 * alike. The rest check the property lists, the limit keys of statement properties, and that a
 * failed lookup leaves its output untouched. Adding a property therefore means updating the
 * expected tables, counts and lists here.
 */
#include "ConnPropertyGolden.h"
#include "DSI/DSIConnProperties.h"
#include "DSI/DSIDriverProperties.h"
#include "DSI/DSIEnvProperties.h"
#include "DSI/DSIStmtProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::CONN_PROPERTY_GOLDEN;
using Orvex::DSI::Test::ConnPropertyGolden;

// Every number the map answers for, found by probing the whole range of ids in use.
template <typename Key, typename Lookup>
std::map<long, int> Probe(Lookup lookup)
{
    std::map<long, int> found;
    // Both ends are included; a mapping for a negative id or one above 20000 would go unnoticed.
    for (long id = 0; id <= 20000; ++id)
    {
        // Left without a value, since it is read only after the lookup has reported a hit.
        Key key;
        if (lookup(id, key))
        {
            found.emplace(id, static_cast<int>(key));
        }
    }
    return found;
}

TEST(DSIConnProperties, InfoMapIsExactlyTheTable)
{
    std::map<long, int> expected;
    for (const ConnPropertyGolden& row : CONN_PROPERTY_GOLDEN)
    {
        // A row with -1 has no info type and must not appear in the map.
        if (-1 != row.infoType)
        {
            expected.emplace(row.infoType, row.key);
        }
    }
    // emplace keeps the first of two rows with the same info type, so a duplicate in the table
    // would vanish silently; the fixed count reveals it.
    ASSERT_EQ(153u, expected.size());
    const DSIConnProperties& properties = DSIConnProperties::GetInstance();
    EXPECT_EQ(expected, Probe<DSIConnPropertyKey>([&](long id, DSIConnPropertyKey& key) {
                  return properties.MapConnInfoKeyToDSIConnPropKey(id, key);
              }));
}

TEST(DSIConnProperties, AttributeMapIsExactlyTheTable)
{
    // Connection attribute id on the left, property key on the right.
    const std::map<long, int> expected{ { 101, 16 }, { 115, 17 }, { 10001, 18 }, { 102, 19 },
                                        { 1209, 20 }, { 113, 21 }, { 109, 22 }, { 103, 23 },
                                        { 112, 24 }, { 111, 25 }, { 108, 26 } };
    const DSIConnProperties& properties = DSIConnProperties::GetInstance();
    EXPECT_EQ(expected, Probe<DSIConnPropertyKey>([&](long id, DSIConnPropertyKey& key) {
                  return properties.MapConnAttrKeyToDSIConnPropKey(id, key);
              }));
}

TEST(DSIConnProperties, CurrentCatalogIsBothAnAttributeAndAnInfoType)
{
    const DSIConnProperties& properties = DSIConnProperties::GetInstance();
    DSIConnPropertyKey key = DSIConnPropertyKey(0);
    ASSERT_TRUE(properties.MapConnInfoKeyToDSIConnPropKey(16, key));
    EXPECT_EQ(22, key);
    // Reset, so that the second lookup cannot pass on the 22 left by the first.
    key = DSIConnPropertyKey(0);
    ASSERT_TRUE(properties.MapConnAttrKeyToDSIConnPropKey(109, key));
    EXPECT_EQ(22, key);
    // An arbitrary start value that would be overwritten if a miss wrote to the output.
    key = DSIConnPropertyKey(77);
    EXPECT_FALSE(properties.MapConnInfoKeyToDSIConnPropKey(2, key));
    EXPECT_EQ(77, key) << "a miss leaves the output alone";
}

TEST(DSIConnProperties, PropertyListSkipsTheUnlistedKeys)
{
    const std::vector<DSIConnPropertyKey>& list = DSIConnProperties::GetInstance().GetPropertyList();
    ASSERT_EQ(162u, list.size());
    std::vector<DSIConnPropertyKey> expected;
    // Keys run from 1 to 164 in ascending order, and without 20 and 21 that leaves 162. Those two
    // are still reachable through the attribute map, as ids 1209 and 113, but are not listed.
    // Comparing vectors makes the order part of the check.
    for (int key = 1; key <= 164; ++key)
    {
        if ((20 != key) && (21 != key))
        {
            expected.push_back(DSIConnPropertyKey(key));
        }
    }
    EXPECT_EQ(expected, list);
}

TEST(DSIDriverProperties, InfoMapHasTheNineDriverAnswers)
{
    const std::map<long, int> expected{ { 116, 1 }, { 10021, 2 }, { 6, 3 }, { 77, 4 }, { 7, 5 },
                                        { 84, 6 }, { 152, 11 }, { 166, 13 }, { 10000, 16 } };
    const DSIDriverProperties& properties = DSIDriverProperties::GetInstance();
    EXPECT_EQ(expected, Probe<DSIDriverPropertyKey>([&](long id, DSIDriverPropertyKey& key) {
                  return properties.MapDriverInfoKeyToDSIDriverPropKey(id, key);
              }));
}

// An info type must be answered by one map at most, or the result would depend on which map is
// asked first. The first loop compares connection with driver and environment, the second driver
// with environment, which covers all three pairs.
TEST(DSIDriverProperties, TheThreeInfoMapsShareNoInfoType)
{
    const auto driver = Probe<DSIDriverPropertyKey>([](long id, DSIDriverPropertyKey& key) {
        return DSIDriverProperties::GetInstance().MapDriverInfoKeyToDSIDriverPropKey(id, key);
    });
    const auto environment = Probe<DSIEnvPropertyKey>([](long id, DSIEnvPropertyKey& key) {
        return DSIEnvProperties::GetInstance().MapEnvInfoKeyToDSIEnvPropKey(id, key);
    });
    const auto connection = Probe<DSIConnPropertyKey>([](long id, DSIConnPropertyKey& key) {
        return DSIConnProperties::GetInstance().MapConnInfoKeyToDSIConnPropKey(id, key);
    });
    for (const auto& entry : connection)
    {
        EXPECT_EQ(0u, driver.count(entry.first)) << entry.first;
        EXPECT_EQ(0u, environment.count(entry.first)) << entry.first;
    }
    for (const auto& entry : driver)
    {
        EXPECT_EQ(0u, environment.count(entry.first)) << entry.first;
    }
}

TEST(DSIEnvProperties, Maps)
{
    const auto attributes = Probe<DSIEnvPropertyKey>([](long id, DSIEnvPropertyKey& key) {
        return DSIEnvProperties::GetInstance().MapEnvAttrKeyToDSIEnvPropKey(id, key);
    });
    // The extra parentheses keep the preprocessor from taking the commas inside the braces as
    // separators between macro arguments.
    EXPECT_EQ((std::map<long, int>{ { 200, 3 }, { 10001, 1 } }), attributes);
    const auto info = Probe<DSIEnvPropertyKey>([](long id, DSIEnvPropertyKey& key) {
        return DSIEnvProperties::GetInstance().MapEnvInfoKeyToDSIEnvPropKey(id, key);
    });
    EXPECT_EQ((std::map<long, int>{ { 0, 2 } }), info);
}

TEST(DSIStmtProperties, AttributeMapLimitsAndList)
{
    const DSIStmtProperties& properties = DSIStmtProperties::GetInstance();
    const auto attributes = Probe<DSIStmtPropertyKey>([&](long id, DSIStmtPropertyKey& key) {
        return properties.MapStmtAttrKeyToDSIStmtPropKey(id, key);
    });
    EXPECT_EQ((std::map<long, int>{ { 0, 3 }, { 1, 2 }, { 3, 1 }, { 11, 5 } }), attributes);
    DSIStmtPropertyKey unchanged = DSIStmtPropertyKey(42);
    EXPECT_FALSE(properties.MapStmtAttrKeyToDSIStmtPropKey(2, unchanged));  // SQL_ATTR_ASYNC_ENABLE
    EXPECT_EQ(42, unchanged);

    // Property key, then the keys that hold its upper and its lower limit. Only 1, 2 and 3 have
    // limits; the loop up to 200 also confirms that the limit keys 100 to 105 have none of their
    // own.
    const std::map<int, std::pair<int, int>> expectedLimits{ { 1, { 100, 101 } }, { 2, { 102, 103 } }, { 3, { 104, 105 } } };
    for (int key = 0; key <= 200; ++key)
    {
        DSIStmtPropertyLimitKeys limits{ DSIStmtPropertyKey(0), DSIStmtPropertyKey(0) };
        const bool found = properties.MapDSIStmtPropKeyToDSIStmtPropLimitations(DSIStmtPropertyKey(key), limits);
        const auto expected = expectedLimits.find(key);
        // Has to be an ASSERT: once it holds, found implies that the iterator is valid, and the
        // lines below dereference it.
        ASSERT_EQ(expectedLimits.end() != expected, found) << key;
        if (found)
        {
            EXPECT_EQ(expected->second.first, limits.upperLimit) << key;
            EXPECT_EQ(expected->second.second, limits.lowerLimit) << key;
        }
    }

    // The order is part of the expectation: 5 comes directly after 1, and the limit keys follow
    // the plain properties.
    const std::vector<int> expectedList{ 1, 5, 2, 3, 4, 100, 101, 102, 103, 104, 105 };
    std::vector<int> list;
    for (const DSIStmtPropertyKey key : properties.GetPropertyList())
    {
        list.push_back(key);
    }
    EXPECT_EQ(expectedList, list);
}

} // namespace
