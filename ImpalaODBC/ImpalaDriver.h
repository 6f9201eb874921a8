#pragma once

#include "DSI/DSIDriver.h"
#include "DSI/DSILog.h"

namespace Orvex {
namespace ImpalaODBC {

// The Impala data source's driver: its log, its properties and its message files.
class ImpalaDriver : public DSI::DSIDriver
{
public:
    ImpalaDriver(const Support::orvex_wstring& in_vendorName, const Support::orvex_wstring& in_driverName);

    ~ImpalaDriver() override;

    DSI::IEnvironment* CreateEnvironment() override;

    Support::ILogger* GetDriverLog() override;

    void SetDriverPropertyValues(const Support::orvex_wstring& in_driverName);

private:
    DSI::DSILog m_driverLog;
};

} // namespace ImpalaODBC
} // namespace Orvex
