/*
 * Sets up what the whole driver shares: the log, the message files that error keys are looked up
 * in, and the properties. The constructor does all of this before an environment can be made, and
 * each environment keeps a pointer back to this driver.
 */
#include "ImpalaODBC/ImpalaDriver.h"

#include "DSI/DSIMessageSource.h"
#include "DriverSupport/Product/DSProductHelper.h"
#include "ImpalaODBC/ImpalaEnvironment.h"
#include "ImpalaODBC/ImpalaError.h"
#include "Support/AttributeData.h"
#include "Support/EncodingType.h"

namespace Orvex {
namespace ImpalaODBC {

namespace {

constexpr std::int32_t THRIFT_EXTENSION_COMPONENT_ID = 200;
// Reported only when the product helper has no version number.
const wchar_t* const DEFAULT_VERSION = L"1.0.21.1022";

} // namespace

ImpalaDriver::ImpalaDriver(const Support::orvex_wstring& in_vendorName, const Support::orvex_wstring& in_driverName) :
    m_driverLog(Support::orvex_wstring(L"OrvexImpalaODBC_driver.log"))
{
    DriverSupport::DSProductHelper::LogProductInfo(m_driverLog);
    SetDriverPropertyValues(in_driverName);
    DSI::DSIMessageSource* messages = static_cast<DSI::DSIMessageSource*>(GetMessageSource());
    // The id must be the one ImpalaError puts into its exceptions, or their keys would not be
    // found in this file.
    messages->RegisterMessages("OrvexImpalaODBCMessages", IMPALA_COMPONENT_ID);
    messages->RegisterMessages("ThriftExtensionMessages", THRIFT_EXTENSION_COMPONENT_ID);
    // An empty vendor name leaves the message source's own one in place.
    if (!in_vendorName.IsEmpty())
    {
        messages->SetVendorName(in_vendorName);
    }
}

ImpalaDriver::~ImpalaDriver() = default;

DSI::IEnvironment* ImpalaDriver::CreateEnvironment()
{
    return new ImpalaEnvironment(this);
}

Support::ILogger* ImpalaDriver::GetDriverLog()
{
    // The log is a member, so the pointer is valid only as long as the driver lives.
    return &m_driverLog;
}

void ImpalaDriver::SetDriverPropertyValues(const Support::orvex_wstring& in_driverName)
{
    // The keys are given as plain numbers, so they must keep matching the DSI library's key
    // values.
    SetProperty(DSI::DSIDriverPropertyKey(3), Support::AttributeData::MakeNewWStringAttributeData(in_driverName));
    const Support::orvex_wstring& version = DriverSupport::DSProductHelper::GetVersionNumber();
    SetProperty(DSI::DSIDriverPropertyKey(5), Support::AttributeData::MakeNewWStringAttributeData(
        version.IsEmpty() ? Support::orvex_wstring(DEFAULT_VERSION) : version));
    // The server's character data is UTF-8, whatever the application's ANSI encoding.
    SetProperty(DSI::DSIDriverPropertyKey(14), Support::AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF_8));
    SetProperty(DSI::DSIDriverPropertyKey(15), Support::AttributeData::MakeNewInt16AttributeData(Support::ENC_UTF_16LE));
}

} // namespace ImpalaODBC
} // namespace Orvex
