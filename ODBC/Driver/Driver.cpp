/*
 * Holds the one driver object of the process, which starts the data source on first use, hands out
 * environments and translates handles into objects. GetDriver triggers the start-up, which reads
 * the settings, creates the data source driver, sets the encodings and installs the shared
 * singletons, in that order. A failed attempt is undone and tried again on the next call, and
 * GetDriver returns the object in either case. The handle maps share one generator, and the driver
 * lock covers the start-up and the creation and freeing of environments.
 */
#include "ODBC/Driver/Driver.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "DSI/IEnvironment.h"
#include "ODBC/Descriptor/AppDescriptor.h"
#include "ODBC/Diagnostics/DiagManager.h"
#include "ODBC/Environment/Environment.h"
#include "ODBC/Utilities/ErrorPoster.h"
#include "ODBC/Utilities/ODBCLog.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSectionLock.h"
#include "Support/EncodingInfo.h"
#include "Support/ILogger.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Platform.h"
#include "Support/Security/OrvexSecurity.h"
#include "Support/StartupInitException.h"
#include "Support/TypedDataWrapper/ConversionUtilities.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/UtilityFactory.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace Orvex
{
namespace DSI
{
// Supplied by the data source linked into the driver library. Bound weakly so
// that the ODBC layer also links without one (its own tests bring a fake);
// a library without a data source then fails its start-up.
IDriver* DSIDriverFactory(unsigned int& instanceId) __attribute__((weak, visibility("hidden")));
}
}

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;
using Orvex::Support::ErrorException;
using Orvex::Support::orvex_wstring;
using Orvex::Support::OrvexSettingReader;
using Orvex::Support::Platform;
using Orvex::Support::SingletonWrapperT;

Orvex::DSI::DSIEventHandler Driver::s_dsiEventHandler = nullptr;

// Static initialization only stores the factory's address, and the data source is created later by
// Initialize. The address is null when no data source is linked, because the symbol is weak.
Driver Driver::s_driver(&Orvex::DSI::DSIDriverFactory);

namespace
{
const char* const CLASS_NAME = "Driver";

Orvex::DSI::DSIDriverPropertyKey DriverKey(int key)
{
    return static_cast<Orvex::DSI::DSIDriverPropertyKey>(key);
}

// Installs a new singleton, deleting the one in its slot.
template <typename T>
void Install(Orvex::Support::AutoPtr<T> instance)
{
    // The slot takes over ownership here, so the AutoPtr must let go of the object or it would
    // delete it on return.
    SingletonWrapperT<T>::SetInstance(instance.release());
}

// Standard error is switched on whatever the trace setting says, so the message appears even when
// the failure came before that setting was read.
void ReportStartupError(const ErrorException& error)
{
    Platform::SetLogToStdErr(true);
    Platform::LogToStdErr("[ODBC] Driver initialization error: " + error.GetMessageKeyOrText().GetAsUTF8());
}
}

Driver::Driver(DriverFactory factory) :
    m_factory(factory),
    m_platform((nullptr == Platform::s_platform) ? new Platform(false) : nullptr),
    m_dsiLog(nullptr),
    m_statementMap(&m_handleGenerator),
    m_connectionMap(&m_handleGenerator),
    m_environmentMap(&m_handleGenerator),
    m_implDescriptorMap(&m_handleGenerator),
    m_appDescriptorMap(&m_handleGenerator),
    m_isInitialized(false),
    m_hasConfigurationWarning(false)
{
    // A platform that was already installed is left in place. m_platform is then null, and the
    // destructor does not touch the other one.
    if (m_platform)
    {
        Platform::s_platform = m_platform.get();
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

// The data source hears of the unloading before anything is deleted, and the environments go
// before the data source driver that created their lower-layer counterparts.
Driver::~Driver()
{
    if (m_dsiDriver)
    {
        m_dsiDriver->SetDriverUnloadingFlag();
    }
    s_dsiEventHandler = nullptr;
    // The environments delete their connections, which leave the maps.
    for (Environment* environment : m_environments)
    {
        delete environment;
    }
    m_environments.clear();
    // The global pointer is cleared before the object it refers to is deleted, and only if it
    // still refers to this driver's data source.
    if (m_dsiDriver.get() == DSI::DSIDriverSingleton::GetDSIDriver())
    {
        DSI::DSIDriverSingleton::SetInstance(nullptr, 0);
    }
    m_dsiDriver.reset();
    m_dsiLog = nullptr;
    OrvexSettingReader::Finalize();
    delete Support::SqlCDataPool::s_poolInstance;
    Support::SqlCDataPool::s_poolInstance = nullptr;
    if (m_platform)
    {
        // Another platform may have been installed in the meantime, and its pointer has to stay.
        if (Platform::s_platform == m_platform.get())
        {
            Platform::s_platform = nullptr;
        }
        m_platform.reset();
    }
    DestroySingletons();
}

Driver* Driver::GetDriver()
{
    s_driver.EnsureInitialized();
    return &s_driver;
}

// The first test keeps the lock out of the normal path. The second is needed because another
// thread may have finished the start-up while this one waited for the lock.
void Driver::EnsureInitialized()
{
    if (IsInitialized())
    {
        return;
    }
    CriticalSectionLock lock(m_driverLock);
    if (!IsInitialized())
    {
        Initialize();
    }
}

// Expects the driver lock to be held, as EnsureInitialized does. Exceptions raised in the start-up
// steps end here: they are turned into a start-up that leaves m_isInitialized false.
void Driver::Initialize()
{
    try
    {
        OrvexSettingReader::InitializeInstance(orvex_wstring("orvex.ini"), orvex_wstring("ORVEXINI"), orvex_wstring("Driver"));
        if (nullptr == m_factory)
        {
            throw ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "NoDriverFactory");
        }
        unsigned int instanceId = 0;
        // The local pointer owns the data source until the member takes it over, so an exception
        // before that point deletes it.
        std::unique_ptr<DSI::IDriver> driver(m_factory(instanceId));
        Platform::SetLogToStdErr(OrvexSettingReader::GetTraceToStdErr());
        s_dsiEventHandler = driver->GetEventHandler();
        // The singleton receives the plain pointer while m_dsiDriver keeps the ownership. This is
        // why the destructor and AbandonStartup clear the singleton before they reset the member.
        DSI::DSIDriverSingleton::SetInstance(driver.get(), instanceId);
        m_dsiDriver = std::move(driver);
        m_dsiLog = m_dsiDriver->GetDriverLog();
        // This inner handler has to come first: StartupInitException is also an ErrorException, so
        // without it a bad encoding setting would reach the outer handler and abandon the whole
        // start-up.
        try
        {
            orvex_wstring::SetDriverManagerEncoding(
                static_cast<Support::EncodingType>(OrvexSettingReader::GetDriverManagerEncoding()));
            orvex_wstring::InitializeAppCharEncoding(
                static_cast<Support::EncodingType>(OrvexSettingReader::GetAppCharEncoding()));
        }
        catch (const Support::StartupInitException& error)
        {
            // The driver still starts; every new environment then carries the warning.
            ReportStartupError(error);
            m_hasConfigurationWarning = true;
        }
        LogVersions(m_dsiDriver.get());
        Install(Support::AutoPtr<Support::OrvexSecurity>(new Support::OrvexSecurity()));
        // The factory is needed just for the installation below and goes away at the end of this
        // block, while the objects it made live on in their slots.
        Support::AutoPtr<Support::UtilityFactory> factory = m_dsiDriver->CreateUtilityFactory();
        InitializeSingletons(factory.Get());
        ApplyDriverProperties(m_dsiDriver.get());
    }
    catch (const ErrorException& error)
    {
        ReportStartupError(error);
        AbandonStartup();
        return;
    }
    catch (...)
    {
        Platform::SetLogToStdErr(true);
        AbandonStartup();
        return;
    }
    // Set last and with release order, so that a thread reading the flag with acquire order also
    // sees everything stored above.
    m_isInitialized.store(true, std::memory_order_release);
    LogEncodings();
}

// Singletons installed before the failure stay in their slots, and Install replaces them on the
// next attempt.
void Driver::AbandonStartup()
{
    // Nothing of a failed start-up is used: the next call starts again.
    m_dsiLog = nullptr;
    s_dsiEventHandler = nullptr;
    // m_dsiDriver is still null if the failure came before the data source was handed over.
    if (m_dsiDriver && (m_dsiDriver.get() == DSI::DSIDriverSingleton::GetDSIDriver()))
    {
        DSI::DSIDriverSingleton::SetInstance(nullptr, 0);
    }
    m_dsiDriver.reset();
}

// Copies data source properties into process-wide conversion settings. The results of GetProperty
// are used directly, so the data source has to supply every key read here.
void Driver::ApplyDriverProperties(DSI::IDriver* driver)
{
    orvex_wstring::SetDatabaseWCharEncoding(
        static_cast<Support::EncodingType>(driver->GetProperty(DriverKey(15))->GetInt16Value()));
    orvex_wstring::SetDatabaseCharEncoding(
        static_cast<Support::EncodingType>(driver->GetProperty(DriverKey(14))->GetInt16Value()));
    // A switch may be stored as a signed or an unsigned 32-bit value, and the type decides which
    // getter is used. Exactly 1 means on: 2 is off, and so is -1, which becomes 4294967295.
    const auto isOn = [driver](int key) {
        const Support::AttributeData* value = driver->GetProperty(DriverKey(key));
        return 1 == ((Support::ATTR_INT32 == value->GetType()) ? static_cast<std::uint32_t>(value->GetInt32Value())
                                                              : value->GetUInt32Value());
    };
    Support::ConversionUtilities::s_keepNumstringLeadingZero = isOn(17);
    Support::ConversionUtilities::s_numstringTruncateZero = isOn(27);
    Support::ConversionUtilities::s_padIntervalLeadingField = isOn(21);
    Support::ConversionUtilities::s_keepZeroTimestampFraction = isOn(25);
    Support::ConversionUtilities::s_keepZeroTimeFraction = isOn(26);
}

void Driver::LogEncodings()
{
    // Levels rise with the amount of detail, so at warning level or below nothing would be written
    // and the names are not looked up.
    if ((nullptr == m_dsiLog) || (m_dsiLog->GetLogLevel() <= Support::LOG_WARNING))
    {
        return;
    }
    // Formats and encodings are paired by position, and the loop bound of 4 has to change together
    // with both arrays.
    const char* const formats[] = {
        "Database CHAR Encoding: %s",
        "Database WCHAR Encoding: %s",
        "ANSI CHAR Encoding: %s",
        "Driver Manager WCHAR Encoding: %s"};
    const Support::EncodingType encodings[] = {
        orvex_wstring::s_databaseCharEncoding,
        orvex_wstring::s_databaseWCharEncoding,
        orvex_wstring::s_appCharEncoding,
        orvex_wstring::s_driverManagerEncoding};
    for (int i = 0; i < 4; ++i)
    {
        m_dsiLog->LogInfo("Orvex::ODBC", CLASS_NAME, "Initialize", formats[i],
            Support::EncodingInfo::GetEncodingName(encodings[i]));
    }
}

// The versions are logged at every level except off. The level is raised to info for these lines
// and then put back, so a log set to errors still shows them.
void Driver::LogVersions(DSI::IDriver* driver)
{
    if ((nullptr == m_dsiLog) || (Support::LOG_OFF == m_dsiLog->GetLogLevel()))
    {
        return;
    }
    const Support::LogLevel previous = m_dsiLog->GetLogLevel();
    m_dsiLog->SetLogLevel(Support::LOG_INFO);
    // The widths are minimums, so this prints 09.02.14.1019.
    m_dsiLog->LogInfo("Orvex::ODBC", CLASS_NAME, "LogVersions", "SDK Version: %02d.%02d.%02d.%02d", 9, 2, 14, 1019);
    const std::string version = driver->GetProperty(DriverKey(5))->GetWStringValue()->GetAsUTF8();
    m_dsiLog->LogInfo("Orvex::ODBC", CLASS_NAME, "LogVersions", "DSII Version: %s", version.c_str());
    m_dsiLog->SetLogLevel(previous);
}

// A type added here also needs its DeleteInstance call in DestroySingletons.
void Driver::InitializeSingletons(Support::UtilityFactory* factory)
{
    Install(factory->CreateSqlConverterFactory());
    Install(factory->CreateSqlDataFactory());
    Install(factory->CreateSqlDataTypeUtilities());
    Install(factory->CreateSqlTypeMetadataFactory());
    Install(factory->CreateSqlCDataTypeUtilities());
}

// Covers what InitializeSingletons installs and also OrvexSecurity, which Initialize installs
// itself.
void Driver::DestroySingletons()
{
    SingletonWrapperT<Support::SqlCDataTypeUtilities>::DeleteInstance();
    SingletonWrapperT<Support::SqlConverterFactory>::DeleteInstance();
    SingletonWrapperT<Support::SqlDataFactory>::DeleteInstance();
    SingletonWrapperT<Support::SqlDataTypeUtilities>::DeleteInstance();
    SingletonWrapperT<Support::SqlTypeMetadataFactory>::DeleteInstance();
    SingletonWrapperT<Support::OrvexSecurity>::DeleteInstance();
}

// Needs a completed start-up, since m_dsiDriver is null before it. The new environment is held by
// a local pointer until it is both listed and mapped, so a failure on the way deletes it.
SQLRETURN Driver::CreateEnvironment(void** outputHandle)
{
    CriticalSectionLock lock(m_driverLock);
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "CreateEnvironment");
    try
    {
        std::unique_ptr<Environment> environment(new Environment(m_dsiDriver->CreateEnvironment()));
        // From here on, warnings of the lower-layer environment go to the diagnostic area of this
        // one.
        environment->GetDSIEnvironment()->RegisterWarningListener(&environment->GetDiagManager());
        m_environments.push_back(environment.get());
        void* handle;
        try
        {
            handle = m_environmentMap.AddEnvironment(environment.get());
        }
        catch (...)
        {
            // The lock is still held, so the last entry is the one just added. It has to go,
            // because the environment is deleted as the exception leaves the block and the
            // destructor would delete it again.
            m_environments.pop_back();
            throw;
        }
        // Ownership now rests with the m_environments list: FreeEnvironment or the destructor
        // deletes the object.
        Environment* created = environment.release();
        *outputHandle = handle;
        // The environment is kept and its handle handed out even though the result is SQL_ERROR,
        // because the record posted here is read through that handle.
        if (m_hasConfigurationWarning)
        {
            ErrorException warning(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "DriverConfigurationWarningEncoding");
            created->GetDiagManager().Clear();
            created->GetDiagManager().PostError(warning);
            ODBCLog::LogFailure(m_dsiLog, CLASS_NAME, "CreateEnvironment", warning);
            return SQL_ERROR;
        }
        return SQL_SUCCESS;
    }
    catch (...)
    {
        // There is no handle yet to carry a record.
        ErrorPoster::PostCurrent(nullptr, m_dsiLog, CLASS_NAME, "CreateEnvironment");
    }
    return SQL_ERROR;
}

// An unknown handle changes nothing and is answered with SQL_INVALID_HANDLE.
SQLRETURN Driver::FreeEnvironment(void* handle)
{
    CriticalSectionLock lock(m_driverLock);
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "FreeEnvironment");
    Environment* environment = m_environmentMap.MapEnvironmentHandle(handle);
    if (nullptr == environment)
    {
        return SQL_INVALID_HANDLE;
    }
    // The environment leaves the list before it is deleted, since the destructor deletes whatever
    // is still listed.
    m_environments.erase(std::find(m_environments.begin(), m_environments.end(), environment));
    m_environmentMap.RemoveEnvironment(handle);
    delete environment;
    // The security library is released with the last environment, after that environment's own
    // clean-up has run.
    if (m_environments.empty() && (nullptr != SingletonWrapperT<Support::OrvexSecurity>::s_instance))
    {
        SingletonWrapperT<Support::OrvexSecurity>::s_instance->UnloadAPI();
    }
    return SQL_SUCCESS;
}

// Adds a handle but no entry in m_environments, so the driver does not delete an environment
// registered this way.
void* Driver::RegisterEnvironment(Environment* environment)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "RegisterEnvironment");
    return m_environmentMap.AddEnvironment(environment);
}

void* Driver::RegisterConnection(Connection* connection)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "RegisterConnection");
    return m_connectionMap.AddConnection(connection);
}

// The caller brings the handle, usually from GenerateStatementHandle, whereas the maps of
// environments and connections return a new one on registration.
void Driver::RegisterStatement(void* handle, Statement* statement)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "RegisterStatement");
    m_statementMap.AddStatement(handle, statement);
}

void Driver::RegisterAppDescriptor(void* handle, AppDescriptor* descriptor)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "RegisterAppDescriptor");
    m_appDescriptorMap.AddDescriptor(handle, descriptor);
}

// Implementation and application descriptors live in separate maps, so a descriptor must be
// unregistered with the method that matches its registration.
void Driver::RegisterImplDescriptor(void* handle, Descriptor* descriptor)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "RegisterImplDescriptor");
    m_implDescriptorMap.AddDescriptor(handle, descriptor);
}

// Removes the handle from the map without deleting the object, as the other Unregister methods do.
void Driver::UnregisterEnvironment(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "UnregisterEnvironment");
    m_environmentMap.RemoveEnvironment(handle);
}

void Driver::UnregisterConnection(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "UnregisterConnection");
    m_connectionMap.RemoveConnection(handle);
}

void Driver::UnregisterStatement(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "UnregisterStatement");
    m_statementMap.RemoveStatement(handle);
}

void Driver::UnregisterAppDescriptor(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "UnregisterAppDescriptor");
    m_appDescriptorMap.RemoveDescriptor(handle);
}

void Driver::UnregisterImplDescriptor(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "UnregisterImplDescriptor");
    m_implDescriptorMap.RemoveDescriptor(handle);
}

Environment* Driver::GetEnvironment(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "GetEnvironment");
    return m_environmentMap.MapEnvironmentHandle(handle);
}

Connection* Driver::GetConnection(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "GetConnection");
    return m_connectionMap.MapConnectionHandle(handle);
}

Statement* Driver::GetStatement(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "GetStatement");
    return m_statementMap.MapStatementHandle(handle);
}

// Searches the application descriptors only. GetDescriptor accepts handles of both kinds.
AppDescriptor* Driver::GetAppDescriptor(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "GetAppDescriptor");
    return m_appDescriptorMap.MapDescriptorHandle(handle);
}

// Looks among the implementation descriptors first, then among the application descriptors.
// Returning the latter as a Descriptor needs the full definition of AppDescriptor, which is why
// its header is included.
Descriptor* Driver::GetDescriptor(void* handle)
{
    ODBCLog::Entrance(m_dsiLog, CLASS_NAME, "GetDescriptor");
    Descriptor* descriptor = m_implDescriptorMap.MapDescriptorHandle(handle);
    return (nullptr != descriptor) ? descriptor : m_appDescriptorMap.MapDescriptorHandle(handle);
}

// The handle exists before its statement does, and GetStatement finds nothing under it until
// RegisterStatement has been called.
void* Driver::GenerateStatementHandle()
{
    return m_statementMap.GenerateStatementHandle();
}

// Both descriptor maps are built on the same generator, so asking the application map does not tie
// the handle to that kind of descriptor.
void* Driver::GenerateDescriptorHandle()
{
    return m_appDescriptorMap.GenerateDescriptorHandle();
}
