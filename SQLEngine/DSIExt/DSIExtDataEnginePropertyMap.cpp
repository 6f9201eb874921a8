/*
 * Keeps data-engine properties by key and owns their values. A key can be present with a null
 * value; Get treats that like a missing key, although the entry still counts in GetCount.
 */
#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyMap.h"

#include "SQLEngine/SESqlErrorException.h"

#include <string>

namespace Orvex {
namespace SQLEngine {

void DSIExtDataEnginePropertyMap::Set(DSIExtDataEnginePropertyKey key, Support::AttributeData* value)
{
    // The value must not be the one already held under this key, because reset would delete it and
    // keep the dangling pointer.
    m_values[key].reset(value);
}

Support::AttributeData* DSIExtDataEnginePropertyMap::Get(DSIExtDataEnginePropertyKey key) const
{
    auto found = m_values.find(key);
    if ((found == m_values.end()) || !found->second)
    {
        throw SESqlErrorException(
            SESqlError(InvalidDataEngineProp), {Support::orvex_wstring(std::to_string(static_cast<std::int32_t>(key)).c_str())});
    }
    return found->second.get();
}

void DSIExtDataEnginePropertyMap::CopyFrom(const DSIExtDataEnginePropertyMap& other)
{
    // Clearing comes first, so `other` must be a different map; copying a map onto itself would
    // leave it empty.
    m_values.clear();
    for (const auto& entry : other.m_values)
    {
        // Null entries are carried over as null, so both maps end up with the same keys.
        m_values[entry.first].reset(entry.second ? entry.second->Clone() : nullptr);
    }
}

} // namespace SQLEngine
} // namespace Orvex
