#pragma once

#include "DSI/DSIEventHandler.h"
#include "ODBC/Handles/AppDescriptorHandleMap.h"
#include "ODBC/Handles/ConnectionHandleMap.h"
#include "ODBC/Handles/EnvironmentHandleMap.h"
#include "ODBC/Handles/HandleGenerator.h"
#include "ODBC/Handles/ImplDescriptorHandleMap.h"
#include "ODBC/Handles/StatementHandleMap.h"
#include "Support/CriticalSection.h"

#include <sql.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Orvex
{
namespace DSI
{
class IDriver;
}
namespace Support
{
class ILogger;
class Platform;
class UtilityFactory;
}
namespace ODBC
{
class AppDescriptor;
class Connection;
class Descriptor;
class Environment;
class Statement;

// The ODBC layer's process object: it owns the handle generator, the five
// handle maps and every environment, and starts the driver lazily, under the
// driver lock, at the first call that reaches it, until a start-up succeeds.
class Driver
{
public:
    // The data source's entry point: a new driver owned by the caller; it
    // writes an instance number into its argument.
    typedef DSI::IDriver* (*DriverFactory)(unsigned int& instanceId);

    // The process object starts the data source through DSIDriverFactory;
    // tests give a factory of their own. The first driver object of the
    // process makes and publishes the platform; a later one uses it.
    explicit Driver(DriverFactory factory);

    ~Driver();

    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // The process object, after a start-up attempt when it is not yet
    // initialized; returned whether or not start-up succeeded.
    static Driver* GetDriver();

    // Starts the driver once: the flag is tested without the lock, then again under it.
    void EnsureInitialized();

    bool IsInitialized() const { return m_isInitialized.load(std::memory_order_acquire); }

    Support::ILogger* GetDSILog() const { return m_dsiLog; }

    // The data source's driver; null before start-up.
    DSI::IDriver* GetDSIDriver() const { return m_dsiDriver.get(); }

    SQLRETURN CreateEnvironment(void** outputHandle);

    SQLRETURN FreeEnvironment(void* handle);

    void* RegisterEnvironment(Environment* environment);
    void* RegisterConnection(Connection* connection);
    void RegisterStatement(void* handle, Statement* statement);
    void RegisterAppDescriptor(void* handle, AppDescriptor* descriptor);
    void RegisterImplDescriptor(void* handle, Descriptor* descriptor);

    void UnregisterEnvironment(void* handle);
    void UnregisterConnection(void* handle);
    void UnregisterStatement(void* handle);
    void UnregisterAppDescriptor(void* handle);
    void UnregisterImplDescriptor(void* handle);

    Environment* GetEnvironment(void* handle);
    Connection* GetConnection(void* handle);
    Statement* GetStatement(void* handle);
    AppDescriptor* GetAppDescriptor(void* handle);
    // The implementation descriptors first, then the application ones.
    Descriptor* GetDescriptor(void* handle);

    void* GenerateStatementHandle();
    void* GenerateDescriptorHandle();

    // Called by the entry points around each ODBC function; null before
    // start-up and after unload.
    static DSI::DSIEventHandler s_dsiEventHandler;

    // The process object, built when the library is loaded.
    static Driver s_driver;

private:
    void Initialize();

    void AbandonStartup();

    void InitializeSingletons(Support::UtilityFactory* factory);

    void DestroySingletons();

    void LogVersions(DSI::IDriver* driver);

    // Reads the encodings and switches the data source declares.
    void ApplyDriverProperties(DSI::IDriver* driver);

    void LogEncodings();

    DriverFactory m_factory;

    std::unique_ptr<Support::Platform> m_platform;

    Support::CriticalSection m_driverLock;

    Support::ILogger* m_dsiLog;

    HandleGenerator m_handleGenerator;

    StatementHandleMap m_statementMap;

    ConnectionHandleMap m_connectionMap;

    EnvironmentHandleMap m_environmentMap;

    ImplDescriptorHandleMap m_implDescriptorMap;

    AppDescriptorHandleMap m_appDescriptorMap;

    std::vector<Environment*> m_environments;

    std::unique_ptr<DSI::IDriver> m_dsiDriver;

    std::atomic<bool> m_isInitialized;

    bool m_hasConfigurationWarning;
};
}
}
