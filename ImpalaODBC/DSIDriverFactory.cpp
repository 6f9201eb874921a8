/*
 * Builds the data source's driver object in one pass whose order matters: the product information
 * goes in first because the vendor and driver names are read back from it, and the branding and
 * Thrift logging are settled before the driver exists.
 */
#include "ImpalaODBC/DSIDriverFactory.h"

#include "DriverSupport/Product/DSProductHelper.h"
#include "ImpalaODBC/ImpalaDriver.h"
#include "Support/OrvexSettingReader.h"
#include "ThriftExtension/TEUtils.h"

#include <unistd.h>

namespace Orvex {
namespace DSI {

IDriver* DSIDriverFactory(unsigned int& instanceId)
{
    instanceId = static_cast<unsigned int>(getpid());
    const Support::orvex_wstring defaultDriverName(L"Orvex Impala ODBC Driver");
    DriverSupport::DSProductHelper::SetProductInfo(defaultDriverName, Support::orvex_wstring(L"1.0.21.1022"));

    Support::orvex_wstring vendorName = DriverSupport::DSProductHelper::GetVendorName();
    Support::orvex_wstring driverName = DriverSupport::DSProductHelper::GetDriverName();
    // Both names are replaced together, so a fallback vendor is not paired with a recorded driver
    // name.
    if (vendorName.IsEmpty() || driverName.IsEmpty())
    {
        vendorName = Support::orvex_wstring(L"Orvex");
        driverName = defaultDriverName;
    }
    Support::orvex_wstring branding = vendorName + Support::orvex_wstring(L".impalaodbc.ini");
    branding.ToLower();
    Support::OrvexSettingReader::SetConfigurationBranding(branding);
    ThriftExtension::TEUtils::DisableThriftGlobalLogging();
    return new ImpalaODBC::ImpalaDriver(vendorName, driverName);
}

} // namespace DSI
} // namespace Orvex
