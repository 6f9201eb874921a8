#pragma once

#include "Support/ConnectionSetting.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <map>

namespace Orvex::DSI {

// Orders connection-setting names without regard to letter case, so that keys
// differing only in case are one key.
struct DSISettingNameLess
{
    bool operator()(const Support::orvex_wstring& left, const Support::orvex_wstring& right) const
    {
        return left.Compare(right, right.GetLength(), false) < 0;
    }
};

// Connection-string and DSN keys with their values.
typedef std::map<Support::orvex_wstring, Support::Variant, DSISettingNameLess> DSIConnSettingRequestMap;

// The settings a data source still wants; the settings are owned by the user of the map.
typedef std::map<Support::orvex_wstring, Support::ConnectionSetting*, DSISettingNameLess> DSIConnSettingResponseMap;

} // namespace Orvex::DSI
