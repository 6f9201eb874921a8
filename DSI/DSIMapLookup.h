#pragma once

#include <map>

namespace Orvex::DSI {

// True and out set when key is in the map; out untouched otherwise.
template <typename Key, typename Value>
bool DSIMapLookup(const std::map<Key, Value>& map, const Key& key, Value& out)
{
    const auto found = map.find(key);
    if (map.end() == found)
    {
        return false;
    }
    out = found->second;
    return true;
}

} // namespace Orvex::DSI
