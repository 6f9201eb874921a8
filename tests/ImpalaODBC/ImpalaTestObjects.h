#pragma once

#include "ImpalaODBC/ImpalaConnection.h"
#include "ImpalaODBC/ImpalaDriver.h"
#include "ImpalaODBC/ImpalaEnvironment.h"
#include "Support/ErrorException.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::ImpalaODBC::Test {

// A driver, an environment and a connection of the Impala data source.
struct ImpalaObjects
{
    ImpalaDriver m_driver{ L"Orvex", L"Orvex Impala ODBC Driver" };
    ImpalaEnvironment m_environment{ &m_driver };
    ImpalaConnection m_connection{ &m_environment };
};

inline DSI::DSIConnSettingRequestMap Settings(const std::vector<std::pair<std::wstring, std::wstring>>& in_entries)
{
    DSI::DSIConnSettingRequestMap map;
    for (const auto& entry : in_entries)
    {
        map[Support::orvex_wstring(entry.first)] = Support::Variant(Support::orvex_wstring(entry.second));
    }
    return map;
}

// The key and parameters of the error the call throws; empty when none.
template <typename Call>
std::vector<std::string> ErrorKeyOf(Call in_call)
{
    try
    {
        in_call();
    }
    catch (const Support::ErrorException& e)
    {
        std::vector<std::string> out{ e.GetMessageKeyOrText().GetAsUTF8() };
        for (const Support::orvex_wstring& param : e.GetMessageParams())
        {
            out.push_back(param.GetAsUTF8());
        }
        return out;
    }
    return {};
}

} // namespace Orvex::ImpalaODBC::Test
