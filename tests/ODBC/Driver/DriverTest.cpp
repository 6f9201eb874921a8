/*
 * Tests how the driver starts, fails to start and unloads, and how freeing an environment releases
 * the handles below it. The startup tests each build a Driver around a fake factory, or around
 * none, and script that factory to count calls, throw early or late, or supply settings and
 * properties. They then inspect both the Driver and the process-wide singletons it fills. The last
 * test uses the shared Driver from GetDriver instead and follows handles from allocation to the
 * release of their environment.
 */
#include "ODBC/Driver/Driver.h"

#include "DSI/DSIDriverSingleton.h"
#include "ODBC/Connection/Connection.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Fakes/FakeDSI.h"
#include "ODBC/Fakes/FakeStatement.h"
#include "ODBC/Fakes/ODBCTestSupport.h"
#include "ODBC/Fakes/ProcessDriverGuard.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Security/OrvexSecurity.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

using namespace Orvex::ODBC;
using namespace Orvex::ODBC::Test;
using Orvex::Support::SingletonWrapperT;

namespace
{
// True only if all six slots are filled. It is not the negation of NoSingletonSet: with some slots
// filled both return false, so a half-done start or unload fails whichever check is used.
bool AllSingletonsSet()
{
    return (nullptr != SingletonWrapperT<Orvex::Support::SqlConverterFactory>::s_instance) &&
        (nullptr != SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance) &&
        (nullptr != SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance) &&
        (nullptr != SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance) &&
        (nullptr != SingletonWrapperT<Orvex::Support::SqlCDataTypeUtilities>::s_instance) &&
        (nullptr != SingletonWrapperT<Orvex::Support::OrvexSecurity>::s_instance);
}

// Keep the list of types the same as in AllSingletonsSet, or a slot would be checked after the
// start but not after the unload, or the other way round.
bool NoSingletonSet()
{
    return (nullptr == SingletonWrapperT<Orvex::Support::SqlConverterFactory>::s_instance) &&
        (nullptr == SingletonWrapperT<Orvex::Support::SqlDataFactory>::s_instance) &&
        (nullptr == SingletonWrapperT<Orvex::Support::SqlDataTypeUtilities>::s_instance) &&
        (nullptr == SingletonWrapperT<Orvex::Support::SqlTypeMetadataFactory>::s_instance) &&
        (nullptr == SingletonWrapperT<Orvex::Support::SqlCDataTypeUtilities>::s_instance) &&
        (nullptr == SingletonWrapperT<Orvex::Support::OrvexSecurity>::s_instance);
}

// GoogleTest creates a new fixture object for each test, so the guard exists before the test body
// runs and is destroyed after the Driver objects local to that body.
class DriverStartupTest : public ::testing::Test
{
protected:
    ProcessDriverGuard m_guard;
};

// Both threads may be the first to call EnsureInitialized. One start has to serve both, so the
// factory count may rise by one only.
TEST_F(DriverStartupTest, RacingFirstCallsStartOnce)
{
    // Later counts are compared with this value, so factory calls made earlier in the process
    // don't matter.
    const int before = GetFactoryScript().calls.load();
    {
        // The enclosing block ends the driver's life before the last two checks, which look at
        // what its destructor leaves behind.
        Driver driver(&FakeDriverFactory);
        std::thread first([&] { driver.EnsureInitialized(); });
        std::thread second([&] { driver.EnsureInitialized(); });
        // Both threads must be finished before the checks, and destroying a std::thread that is
        // still joinable would terminate the process.
        first.join();
        second.join();
        EXPECT_TRUE(driver.IsInitialized());
        EXPECT_EQ(before + 1, GetFactoryScript().calls.load());
        EXPECT_EQ(driver.GetDSIDriver(), Orvex::DSI::DSIDriverSingleton::GetDSIDriver());
        EXPECT_TRUE(AllSingletonsSet());
    }
    // Unload empties every slot.
    EXPECT_TRUE(NoSingletonSet());
    EXPECT_EQ(nullptr, Orvex::DSI::DSIDriverSingleton::GetDSIDriver());
}

// The factory's exception does not leave EnsureInitialized: it is printed to stderr and the driver
// stays uninitialized. The failure is not final, so the next call starts again, while calls after
// a success do nothing.
TEST_F(DriverStartupTest, FailedStartIsReportedAndRetried)
{
    GetFactoryScript().fail = [] {
        throw Orvex::Support::ErrorException(Orvex::Support::DIAG_HY000, 1, "GenErr");
    };
    Driver driver(&FakeDriverFactory);
    ::testing::internal::CaptureStderr();
    driver.EnsureInitialized();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, printed.find("[ODBC] Driver initialization error: GenErr")) << printed;
    EXPECT_FALSE(driver.IsInitialized());
    EXPECT_EQ(nullptr, driver.GetDSILog());

    GetFactoryScript().fail = nullptr;
    // Taken after the failed attempt, so the retry accounts for the single extra call and the
    // third EnsureInitialized for none.
    const int before = GetFactoryScript().calls.load();
    driver.EnsureInitialized();
    EXPECT_TRUE(driver.IsInitialized());
    EXPECT_EQ(before + 1, GetFactoryScript().calls.load());
    driver.EnsureInitialized();
    EXPECT_EQ(before + 1, GetFactoryScript().calls.load());
}

// The script's second hook throws here, and with a plain std::runtime_error instead of an
// ErrorException. Neither the Driver nor DSIDriverSingleton may keep a pointer from the failed
// attempt, and the retry must still succeed.
TEST_F(DriverStartupTest, LateFailureLeavesNothingOfTheStartBehind)
{
    GetFactoryScript().failLate = [] { throw std::runtime_error("late"); };
    Driver driver(&FakeDriverFactory);
    driver.EnsureInitialized();
    EXPECT_FALSE(driver.IsInitialized());
    EXPECT_EQ(nullptr, driver.GetDSILog());
    EXPECT_EQ(nullptr, driver.GetDSIDriver());
    EXPECT_EQ(nullptr, Orvex::DSI::DSIDriverSingleton::GetDSIDriver());
    GetFactoryScript().failLate = nullptr;
    driver.EnsureInitialized();
    EXPECT_TRUE(driver.IsInitialized());
    EXPECT_NE(nullptr, driver.GetDSILog());
}

// A null factory is reported in the same way as a factory that throws: a message on stderr and a
// driver that stays uninitialized.
TEST_F(DriverStartupTest, NoDataSourceFailsTheStart)
{
    Driver driver(nullptr);
    ::testing::internal::CaptureStderr();
    driver.EnsureInitialized();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, printed.find("[ODBC] Driver initialization error: NoDriverFactory")) << printed;
    EXPECT_FALSE(driver.IsInitialized());
}

// Unlike the failures above, a bad encoding setting does not stop the start. The message is
// printed, yet the driver counts as initialized and the singletons are filled.
TEST_F(DriverStartupTest, IllegalDriverManagerEncodingStartsWithAWarningOnEveryEnvironment)
{
    GetFactoryScript().configure = [] {
        Orvex::Support::OrvexSettingReader::SetSetting("DRIVERMANAGERENCODING", "EBCDIC-WIDE");
    };
    Driver driver(&FakeDriverFactory);
    ::testing::internal::CaptureStderr();
    driver.EnsureInitialized();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, printed.find("[ODBC] Driver initialization error: ")) << printed;
    EXPECT_TRUE(driver.IsInitialized());
    EXPECT_TRUE(AllSingletonsSet());

    // The second round shows that the first environment does not use up the stored warning.
    for (int i = 0; i < 2; ++i)
    {
        void* handle = nullptr;
        // SQL_ERROR comes with a usable handle here. The caller needs it to read the diagnostic
        // record and still has to free it.
        EXPECT_EQ(SQL_ERROR, driver.CreateEnvironment(&handle));
        Environment* environment = driver.GetEnvironment(handle);
        ASSERT_NE(nullptr, environment);
        std::vector<Record> records = Records(environment->GetDiagManager());
        ASSERT_EQ(1u, records.size());
        // A new environment reports ODBC 2.x states until the version is set.
        EXPECT_EQ("S1000", records[0].state);
        EXPECT_NE(std::string::npos, records[0].text.find("illegal character encoding")) << records[0].text;
        EXPECT_EQ(SQL_SUCCESS, driver.FreeEnvironment(handle));
        // The first free removed the handle from the map, so a second one is answered with
        // SQL_INVALID_HANDLE.
        EXPECT_EQ(SQL_INVALID_HANDLE, driver.FreeEnvironment(handle));
    }
}

// The start copies driver properties into static switches that outlive the Driver, so the test
// saves them first and puts them back at the end.
TEST_F(DriverStartupTest, ConversionSwitchesAndEncodingsComeFromTheDriverProperties)
{
    using Orvex::Support::ConversionUtilities;
    // The order here has to match the indexes 0 to 4 used for restoring below.
    const bool saved[] = {ConversionUtilities::s_keepNumstringLeadingZero, ConversionUtilities::s_numstringTruncateZero,
        ConversionUtilities::s_padIntervalLeadingField, ConversionUtilities::s_keepZeroTimestampFraction,
        ConversionUtilities::s_keepZeroTimeFraction};
    const Orvex::Support::EncodingType wideEncoding = Orvex::Support::orvex_wstring::s_databaseWCharEncoding;
    // The switch properties are set to 1, 0, 1, 2 and 1, and the checks expect true, false, true,
    // false and true: a value of 2 does not count as on.
    GetFactoryScript().prepare = [](FakeDSIDriver& driver) {
        driver.SetPropertyValue(17, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(1));
        driver.SetPropertyValue(27, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(0));
        driver.SetPropertyValue(21, Orvex::Support::AttributeData::MakeNewInt32AttributeData(1));
        driver.SetPropertyValue(25, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(2));
        driver.SetPropertyValue(26, Orvex::Support::AttributeData::MakeNewUInt32AttributeData(1));
        driver.SetPropertyValue(15, Orvex::Support::AttributeData::MakeNewInt16AttributeData(Orvex::Support::ENC_UTF_8));
    };
    Driver driver(&FakeDriverFactory);
    driver.EnsureInitialized();
    ASSERT_TRUE(driver.IsInitialized());
    EXPECT_TRUE(ConversionUtilities::s_keepNumstringLeadingZero);
    EXPECT_FALSE(ConversionUtilities::s_numstringTruncateZero);
    EXPECT_TRUE(ConversionUtilities::s_padIntervalLeadingField);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimestampFraction);
    EXPECT_TRUE(ConversionUtilities::s_keepZeroTimeFraction);
    EXPECT_EQ(Orvex::Support::ENC_UTF_8, Orvex::Support::orvex_wstring::s_databaseWCharEncoding);
    // Without this, later tests in the same process would convert data with the switches set here.
    ConversionUtilities::s_keepNumstringLeadingZero = saved[0];
    ConversionUtilities::s_numstringTruncateZero = saved[1];
    ConversionUtilities::s_padIntervalLeadingField = saved[2];
    ConversionUtilities::s_keepZeroTimestampFraction = saved[3];
    ConversionUtilities::s_keepZeroTimeFraction = saved[4];
    Orvex::Support::orvex_wstring::SetDatabaseWCharEncoding(wideEncoding);
}

// The version lines are expected at LOG_ERROR and must be absent at LOG_OFF; the comparison with
// the level supplies the expected value for each pass.
TEST_F(DriverStartupTest, VersionLinesWhenLoggingIsOn)
{
    for (Orvex::Support::LogLevel level : {Orvex::Support::LOG_OFF, Orvex::Support::LOG_ERROR})
    {
        GetFactoryScript().logLevel = level;
        // A new Driver per pass is needed because the level is set before the start. The old one
        // is destroyed at the end of its pass, so each level begins with a fresh start.
        Driver driver(&FakeDriverFactory);
        driver.EnsureInitialized();
        // The recorded lines belong to the fake, not to the DSI driver interface, hence the cast.
        FakeDSIDriver* dsiDriver = dynamic_cast<FakeDSIDriver*>(driver.GetDSIDriver());
        ASSERT_NE(nullptr, dsiDriver);
        const std::vector<std::string> lines = dsiDriver->m_log.Lines();
        // The whole line has to match, including the zero padding of the version numbers.
        const bool hasSdk = lines.end() != std::find(lines.begin(), lines.end(), "SDK Version: 09.02.14.1019");
        const bool hasDsii = lines.end() != std::find(lines.begin(), lines.end(), "DSII Version: 01.02.0003");
        EXPECT_EQ(Orvex::Support::LOG_ERROR == level, hasSdk) << level;
        EXPECT_EQ(Orvex::Support::LOG_ERROR == level, hasDsii) << level;
        EXPECT_EQ(level, dsiDriver->m_log.GetLogLevel());
    }
}

// Freeing an environment that still has connections takes their handles,
// and those of their statements, out of the maps with them.
TEST(DriverEnvironmentTest, FreeingAnEnvironmentUnregistersWhatItDeletes)
{
    FakeStatement::Install();
    Driver* driver = Driver::GetDriver();
    ASSERT_TRUE(driver->IsInitialized());
    void* environmentHandle = nullptr;
    ASSERT_EQ(SQL_SUCCESS, driver->CreateEnvironment(&environmentHandle));
    Environment* environment = driver->GetEnvironment(environmentHandle);
    // The version must be set before the first connection is allocated; once connections exist,
    // the environment refuses to change it.
    ASSERT_EQ(SQL_SUCCESS, environment->SQLSetEnvAttr(SQL_ATTR_ODBC_VERSION, AsPointer(SQL_OV_ODBC3), 0));
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(SQL_SUCCESS, environment->SQLAllocHandle(SQL_HANDLE_DBC, environmentHandle, &first));
    ASSERT_EQ(SQL_SUCCESS, environment->SQLAllocHandle(SQL_HANDLE_DBC, environmentHandle, &second));
    Connection* connection = driver->GetConnection(first);
    ASSERT_NE(nullptr, connection);
    std::vector<SQLWCHAR> in = Wide("DRIVER={Fake};HOST=h;PORT=1");
    // Only the first connection is connected and given a statement. The second stays merely
    // allocated, so the free below meets both kinds.
    ASSERT_EQ(SQL_SUCCESS, connection->SQLDriverConnectW(nullptr, in.data(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    void* statement = nullptr;
    ASSERT_EQ(SQL_SUCCESS, connection->SQLAllocHandle(SQL_HANDLE_STMT, first, &statement));
    // Shows that the handle was registered, so that the null result after the free means it was
    // removed.
    ASSERT_NE(nullptr, driver->GetStatement(statement));

    // Nothing is disconnected or freed by hand first. From here on the environment and connection
    // pointers refer to deleted objects; the old handles serve only as lookup keys.
    EXPECT_EQ(SQL_SUCCESS, driver->FreeEnvironment(environmentHandle));
    EXPECT_EQ(nullptr, driver->GetEnvironment(environmentHandle));
    EXPECT_EQ(nullptr, driver->GetConnection(first));
    EXPECT_EQ(nullptr, driver->GetConnection(second));
    EXPECT_EQ(nullptr, driver->GetStatement(statement));
    EXPECT_EQ(SQL_INVALID_HANDLE, driver->FreeEnvironment(environmentHandle));
}
}
