#pragma once

#include "SQLEngine/DSIExt/DSIExtDataEnginePropertyKey.h"
#include "Support/AttributeData.h"

#include <map>
#include <memory>

namespace Orvex {
namespace SQLEngine {

// The data-engine properties: owned values by key.
class DSIExtDataEnginePropertyMap
{
public:
    DSIExtDataEnginePropertyMap() = default;

    DSIExtDataEnginePropertyMap(const DSIExtDataEnginePropertyMap&) = delete;
    DSIExtDataEnginePropertyMap& operator=(const DSIExtDataEnginePropertyMap&) = delete;

    // Takes the value over, deleting one held under the key. Any key number is accepted.
    void Set(DSIExtDataEnginePropertyKey key, Support::AttributeData* value);

    // Still owned by the map; a key without a value raises "InvalidDataEngineProp" with the
    // key as decimal text.
    Support::AttributeData* Get(DSIExtDataEnginePropertyKey key) const;

    // Replaces this map's entries by clones of every entry of `other`.
    void CopyFrom(const DSIExtDataEnginePropertyMap& other);

    std::size_t GetCount() const { return m_values.size(); }

private:
    std::map<DSIExtDataEnginePropertyKey, std::unique_ptr<Support::AttributeData>> m_values;
};

} // namespace SQLEngine
} // namespace Orvex
