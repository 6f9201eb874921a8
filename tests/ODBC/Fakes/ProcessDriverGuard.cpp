/*
 * Starts the process driver before a test builds a Driver of its own, and afterwards rebuilds the
 * process-wide state the two share. The destructor clears the factory script, sets up settings,
 * message path and string encoding again, points the DSI driver slot back at the process driver's
 * own DSI driver, and installs new type singletons.
 */
#include "ODBC/Fakes/ProcessDriverGuard.h"

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "ODBC/Driver/Driver.h"
#include "ODBC/Fakes/FakeDSI.h"
#include "Support/AutoPtr.h"
#include "Support/OrvexSettingReader.h"
#include "Support/Platform.h"
#include "Support/Security/OrvexSecurity.h"
#include "Support/TypedDataWrapper/SingletonWrapperT.h"
#include "Support/TypedDataWrapper/SqlCDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/UtilityFactory.h"
#include "Support/orvex_wstring.h"

using namespace Orvex::ODBC::Test;
using Orvex::Support::SingletonWrapperT;

namespace
{
template <typename T>
void Install(Orvex::Support::AutoPtr<T> instance)
{
    // release() gives up the AutoPtr's ownership, so the instance is not deleted when this
    // function returns.
    SingletonWrapperT<T>::SetInstance(instance.release());
}
}

ProcessDriverGuard::ProcessDriverGuard()
{
    // The process driver is started first, so the test's own driver is not the first.
    Driver::GetDriver();
}

ProcessDriverGuard::~ProcessDriverGuard()
{
    Support::Platform::SetLogToStdErr(false);
    // The script is shared by the whole process, so a hook left set would also act on drivers that
    // later tests create.
    GetFactoryScript().fail = nullptr;
    GetFactoryScript().failLate = nullptr;
    GetFactoryScript().prepare = nullptr;
    GetFactoryScript().configure = nullptr;
    GetFactoryScript().logLevel = Support::LOG_OFF;
    Support::OrvexSettingReader::InitializeInstance(
        Support::orvex_wstring("orvex.ini"), Support::orvex_wstring("ORVEXINI"), Support::orvex_wstring("Driver"));
    Support::OrvexSettingReader::SetErrorMessagesPath(std::string(ORVEX_MESSAGES_DIR) + "/");
    Support::orvex_wstring::SetDriverManagerEncoding(Support::ENC_UTF_16LE);
    // The DSI driver is taken from the living process driver, not created anew; only the slot has
    // to point at it again.
    DSI::IDriver* driver = Driver::GetDriver()->GetDSIDriver();
    DSI::DSIDriverSingleton::SetInstance(driver, 7);
    Support::UtilityFactory factory;
    Install(factory.CreateSqlConverterFactory());
    Install(factory.CreateSqlDataFactory());
    Install(factory.CreateSqlDataTypeUtilities());
    Install(factory.CreateSqlTypeMetadataFactory());
    Install(factory.CreateSqlCDataTypeUtilities());
    SingletonWrapperT<Support::OrvexSecurity>::SetInstance(new Support::OrvexSecurity());
}
