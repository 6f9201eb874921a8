/*
 * Checks the driver base class (default properties, version text, lazily created log, factories)
 * and the singleton that publishes one driver to the whole process. Most tests build a local
 * driver and read its properties back by numeric key. The driver singleton, the settings reader
 * and the security singleton are static state shared by all tests in the process, so tests that
 * touch them put them back or clear them before ending. Settings must be in place before the
 * driver under test is constructed.
 */
#include "DSI/DSIDriver.h"
#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIException.h"
#include "DSITestHelpers.h"
#include "FakeDriver.h"
#include "TestDriver.h"
#include "Support/AttributeData.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/OrvexSecurity.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/UtilityFactory.h"
#include "Support/orvex_wstring.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace Orvex::DSI;
using Orvex::DSI::Test::CatchError;
using Orvex::DSI::Test::KeyOf;
using Orvex::DSI::Test::ParamsOf;
using Orvex::Support::AttributeData;
using Orvex::Support::orvex_wstring;

// Makes the concrete driver the tests need: the environment factory is stubbed out, and the using
// declarations make the two setters callable from test code.
class TestDriver : public DSIDriver
{
public:
    IEnvironment* CreateEnvironment() override { return nullptr; }
    using DSIDriver::SetDefaultDriverVersion;
    using DSIDriver::SetProperty;
};

std::string Text(AttributeData* value)
{
    return value->GetWStringValue()->GetAsUTF8();
}

// The driver properties a fresh driver holds (the memory settings depend on
// the configuration and are covered by the settings' own tests).
struct DriverDefault
{
    int key;
    int type;  // AttributeType
    // Expected value in the text form ValueText produces, so one table can cover strings and
    // numbers of several widths.
    const char* value;
};

// Keys 14, 18, 19, 23 and 24 are left out because they don't fit a fixed text: 14 follows the
// application encoding, 24 holds a null string, and the other three are memory settings.
// DefaultProperties checks them separately.
const DriverDefault DRIVER_DEFAULTS[] = {
    { 1, 6, "0" }, { 2, 4, "0" }, { 3, 2, "" }, { 4, 2, "03.52" }, { 5, 2, "09.02.1019" }, { 6, 6, "0" },
    { 7, 3, "65532" }, { 8, 3, "65532" }, { 9, 3, "65532" }, { 10, 3, "0" }, { 11, 4, "1" }, { 12, 5, "0" },
    { 13, 4, "2" }, { 15, 5, "3" }, { 16, 2, "1995" }, { 17, 4, "0" }, { 20, 4, "0" }, { 21, 4, "0" },
    { 22, 4, "1" }, { 25, 4, "0" }, { 26, 4, "0" }, { 27, 4, "1" },
};

// Picks the getter that matches the stored type, since each getter reads one type. An unlisted
// type yields "?", which equals no table entry, so the comparison fails instead of misreading the
// value.
std::string ValueText(AttributeData* value)
{
    switch (static_cast<int>(value->GetType()))
    {
    case 2: return Text(value);
    case 3: return std::to_string(value->GetInt32Value());
    case 4: return std::to_string(value->GetUInt32Value());
    case 5: return std::to_string(value->GetInt16Value());
    case 6: return std::to_string(value->GetUInt16Value());
    default: return "?";
    }
}

TEST(DSIDriver, DefaultProperties)
{
    TestDriver driver;
    for (const DriverDefault& row : DRIVER_DEFAULTS)
    {
        AttributeData* value = driver.GetProperty(DSIDriverPropertyKey(row.key));
        EXPECT_EQ(row.type, static_cast<int>(value->GetType())) << "key " << row.key;
        EXPECT_EQ(row.value, ValueText(value)) << "key " << row.key;
    }
    // Null state is checked apart from the text: key 3 must hold a string that is set, key 24 a
    // null one.
    EXPECT_FALSE(driver.GetProperty(DSIDriverPropertyKey(3))->GetWStringValue()->IsNull());
    EXPECT_TRUE(driver.GetProperty(DSIDriverPropertyKey(24))->GetWStringValue()->IsNull());
    EXPECT_EQ(
        static_cast<int>(orvex_wstring::s_appCharEncoding),
        driver.GetProperty(DSIDriverPropertyKey(14))->GetInt16Value());
    EXPECT_EQ(6, static_cast<int>(driver.GetProperty(DSIDriverPropertyKey(18))->GetType()));
    EXPECT_EQ(4, static_cast<int>(driver.GetProperty(DSIDriverPropertyKey(19))->GetType()));
    EXPECT_EQ(6, static_cast<int>(driver.GetProperty(DSIDriverPropertyKey(23))->GetType()));
}

TEST(DSIDriver, AbsentKeysThrowWithTheKey)
{
    TestDriver driver;
    // The keys just below and just above the range 1 to 27 that a fresh driver holds.
    for (const int key : { 0, 28 })
    {
        const DSIException e = CatchError<DSIException>([&] { driver.GetProperty(DSIDriverPropertyKey(key)); });
        EXPECT_EQ("DSIDriverPropNotFound", KeyOf(e));
        EXPECT_EQ(std::vector<std::string>{ std::to_string(key) }, ParamsOf(e));
        EXPECT_EQ(2, e.GetComponentId());
    }
}

TEST(DSIDriver, VersionText)
{
    TestDriver driver;
    driver.SetDefaultDriverVersion(1, 2, 3, 4);
    // The first two numbers are padded to two digits and the fourth to four. The third argument,
    // 3, does not appear in the text.
    EXPECT_EQ("01.02.0004", Text(driver.GetProperty(DSIDriverPropertyKey(5))));
    // Wider fields than the usual form still give the whole text.
    driver.SetDefaultDriverVersion(123, -4, 0, 2147483647);
    // The widths are minimums: 123 is not cut, -4 already fills two characters and so gets no
    // zero, and the ten-digit build number is kept whole. The third argument is again left out.
    EXPECT_EQ("123.-4.2147483647", Text(driver.GetProperty(DSIDriverPropertyKey(5))));
}

TEST(DSIDriver, SetPropertyReplaces)
{
    TestDriver driver;
    driver.SetProperty(DSIDriverPropertyKey(3), AttributeData::MakeNewWStringAttributeData(orvex_wstring(L"Orvex")));
    EXPECT_EQ("Orvex", Text(driver.GetProperty(DSIDriverPropertyKey(3))));
    // Key 40 is not among the defaults, so this inserts an entry, where the call for key 3
    // replaced one.
    driver.SetProperty(DSIDriverPropertyKey(40), AttributeData::MakeNewUInt32AttributeData(7));
    EXPECT_EQ(7u, driver.GetProperty(DSIDriverPropertyKey(40))->GetUInt32Value());
}

TEST(DSIDriver, FlagsAndIds)
{
    TestDriver driver;
    EXPECT_EQ(nullptr, driver.GetEventHandler());
    EXPECT_FALSE(driver.IsDriverUnloading());
    driver.SetDriverUnloadingFlag();
    EXPECT_TRUE(driver.IsDriverUnloading());
    driver.SetInstanceID(31);
    EXPECT_EQ(31u, driver.GetInstanceID());
    EXPECT_NE(nullptr, driver.GetMessageSource());
}

TEST(DSIDriver, DefaultLogIsCreatedOnce)
{
    TestDriver driver;
    Orvex::Support::ILogger* first = nullptr;
    Orvex::Support::ILogger* second = nullptr;
    // Two threads race for the first call, when the log does not exist yet. Each writes only its
    // own variable, and both joins must come before the comparisons so that the reads don't race
    // with the writes.
    std::thread a([&] { first = driver.GetDriverLog(); });
    std::thread b([&] { second = driver.GetDriverLog(); });
    a.join();
    b.join();
    EXPECT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, driver.GetDriverLog());
}

TEST(DSIDriverSingleton, StoresTheDriverAndReadsTheChunkSizes)
{
    Orvex::DSI::Test::FakeDriver driver;
    // Three different sizes, so that a mix-up between keys would show: key 9 feeds the retrieve
    // size, 8 the pushed parameter size and 7 the extra retrieve size.
    driver.Set(9, AttributeData::MakeNewInt32AttributeData(100));
    driver.Set(8, AttributeData::MakeNewInt32AttributeData(200));
    driver.Set(7, AttributeData::MakeNewInt32AttributeData(300));
    DSIDriverSingleton::SetInstance(&driver, 4242);
    EXPECT_EQ(&driver, DSIDriverSingleton::GetDSIDriver());
    EXPECT_EQ(4242u, driver.m_instanceId);
    EXPECT_EQ(100, DSIDriverSingleton::m_maxRetrieveDataChunkSize);
    EXPECT_EQ(200, DSIDriverSingleton::m_maxPushParamDataChunkSize);
    EXPECT_EQ(300, DSIDriverSingleton::m_maxExtraRetrieveDataChunkSize);

    // Clearing the instance drops the pointer before the local driver goes out of scope. With no
    // driver to read from, the chunk size keeps its last value, 100.
    DSIDriverSingleton::SetInstance(nullptr, 5);
    EXPECT_EQ(nullptr, DSIDriverSingleton::GetDSIDriver());
    EXPECT_EQ(100, DSIDriverSingleton::m_maxRetrieveDataChunkSize);
}

// The message source reaches the driver's log through the singleton, so a
// destroyed driver must not stay installed there.
TEST(DSIDriverSingleton, ForgetsTheInstalledDriverWhenItIsDestroyed)
{
    // Remembered so that the last line can reinstall whatever driver was there before this test.
    IDriver* previous = DSIDriverSingleton::GetDSIDriver();
    {
        TestDriver driver;
        DSIDriverSingleton::SetInstance(&driver, 7);
        ASSERT_EQ(&driver, DSIDriverSingleton::GetDSIDriver());
    }
    EXPECT_EQ(nullptr, DSIDriverSingleton::GetDSIDriver());

    // The second half checks the opposite case: destroying a driver that is not the installed one
    // must leave the singleton alone.
    TestDriver installed;
    DSIDriverSingleton::SetInstance(&installed, 8);
    {
        TestDriver other;
    }
    EXPECT_EQ(&installed, DSIDriverSingleton::GetDSIDriver()) << "another driver's end leaves it installed";
    // A null previous driver has no ID to ask for, so 0 is passed. This also runs before the
    // installed driver is destroyed at the end of the test.
    DSIDriverSingleton::SetInstance(previous, (nullptr == previous) ? 0 : previous->GetInstanceID());
}

} // namespace

namespace {

// The memory settings reach the driver properties through the settings reader.
class DSIDriverMemorySettingsTest : public testing::Test
{
protected:
    // Finalize comes first so that settings left by earlier code are dropped and each test starts
    // from a newly initialized reader.
    void SetUp() override
    {
        Orvex::Support::OrvexSettingReader::Finalize();
        Orvex::Support::OrvexSettingReader::InitializeInstance(
            orvex_wstring("orvex.ini"), orvex_wstring("ORVEX_DSI_TEST_NO_SUCH_VARIABLE"), orvex_wstring("Driver"));
    }

    void TearDown() override { Orvex::Support::OrvexSettingReader::Finalize(); }

    // Changes the shared reader, so call it before constructing the TestDriver whose properties
    // are to reflect the value.
    static void Set(const char* name, const char* value) { Orvex::Support::OrvexSettingReader::SetSetting(name, value); }
};

TEST_F(DSIDriverMemorySettingsTest, ConfiguredValues)
{
    Set("MemoryManagerStrategy", "3");
    Set("MemoryManagerMemoryLimit", "512");
    Set("MemoryManagerThresholdPercent", "0");
    TestDriver driver;
    EXPECT_EQ(3, driver.GetProperty(DSIDriverPropertyKey(18))->GetUInt16Value());
    // The limit is configured in mebibytes and stored in bytes: 512 * 1048576 = 536870912.
    EXPECT_EQ(536870912u, driver.GetProperty(DSIDriverPropertyKey(19))->GetUInt32Value());
    // Zero percent is a valid setting and must not be taken for a missing one, which would give
    // 80.
    EXPECT_EQ(0, driver.GetProperty(DSIDriverPropertyKey(23))->GetUInt16Value());
}

TEST_F(DSIDriverMemorySettingsTest, BadValuesGiveDefaultsAndHugeLimitsDoNotWrap)
{
    Set("MemoryManagerStrategy", "abc");
    Set("MemoryManagerMemoryLimit", "4096");
    Set("MemoryManagerThresholdPercent", "101");
    TestDriver driver;
    // Text that is not a number falls back to the default strategy, 2.
    EXPECT_EQ(2, driver.GetProperty(DSIDriverPropertyKey(18))->GetUInt16Value());
    // 4096 * 1048576 is 4294967296, one more than 32 bits can hold. It would wrap to 0, so the
    // result is held at the largest value instead.
    EXPECT_EQ(0xFFFFFFFFu, driver.GetProperty(DSIDriverPropertyKey(19))->GetUInt32Value());
    // 101 lies outside the percentage range, so the default 80 applies.
    EXPECT_EQ(80, driver.GetProperty(DSIDriverPropertyKey(23))->GetUInt16Value());
}

TEST_F(DSIDriverMemorySettingsTest, EmptyValuesGiveDefaults)
{
    Set("MemoryManagerStrategy", "");
    Set("MemoryManagerMemoryLimit", "");
    Set("MemoryManagerThresholdPercent", "");
    TestDriver driver;
    EXPECT_EQ(2, driver.GetProperty(DSIDriverPropertyKey(18))->GetUInt16Value());
    // The default limit equals 1024 mebibytes: 1024 * 1048576 = 1073741824.
    EXPECT_EQ(1073741824u, driver.GetProperty(DSIDriverPropertyKey(19))->GetUInt32Value());
    EXPECT_EQ(80, driver.GetProperty(DSIDriverPropertyKey(23))->GetUInt16Value());
}

} // namespace

namespace {

TEST(DSIDriver, CreatesADefaultUtilityFactory)
{
    TestDriver driver;
    EXPECT_TRUE(static_cast<bool>(driver.CreateUtilityFactory()));
}

} // namespace

namespace {

// A driver whose log records its lines, to see which log a factory uses.
class LoggingDriver : public TestDriver
{
public:
    // Replaces the default log with a member of this driver, so the returned pointer is valid only
    // while the driver lives.
    Orvex::Support::ILogger* GetDriverLog() override { return &m_log; }

    Orvex::DSI::Test::RecordingLogger m_log{Orvex::Support::LOG_TRACE};
};

TEST(DSIDriver, CredentialFactoryComesFromTheSecuritySingletonWithTheDriverLog)
{
    using Orvex::Support::OrvexSecurity;
    using Orvex::Support::SingletonWrapperT;
    LoggingDriver driver;

    // The first half needs the security singleton to be absent; an instance left behind by another
    // test would stop the expected error.
    ASSERT_EQ(nullptr, SingletonWrapperT<OrvexSecurity>::s_instance);
    const Orvex::Support::ErrorException missing =
        CatchError<Orvex::Support::ErrorException>([&] { driver.CreateCredentialFactory(); });
    EXPECT_EQ("InvalidOperation", KeyOf(missing));

    // From here the same call must succeed; the singleton is the only thing that changed.
    SingletonWrapperT<OrvexSecurity>::SetInstance(new OrvexSecurity());
    {
        // The inner scope releases the factory before DeleteInstance removes the security object
        // it came from.
        Orvex::Support::AutoPtr<Orvex::Support::ICredentialFactory> factory = driver.CreateCredentialFactory();
        ASSERT_FALSE(factory.IsNull());
        ASSERT_FALSE(driver.m_log.m_lines.empty());
        // The factory's name in the last recorded line shows that it was given this driver's log.
        EXPECT_NE(std::string::npos, driver.m_log.m_lines.back().find("OrvexCredentialFactory"));
    }
    // Restores the empty state that the assertion at the start relies on, for example when tests
    // are repeated in one process.
    SingletonWrapperT<OrvexSecurity>::DeleteInstance();
}

} // namespace
