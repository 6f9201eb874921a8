/*
 * Stores connection values, turning away null ones and keeping a processed setting to one value.
 */
#include "Support/ConnectionSetting.h"

#include <algorithm>

namespace Orvex {
namespace Support {

void ConnectionSetting::InsertValue(const Variant& value)
{
    // Status is tested only on arrival: values held before SetStatus are not trimmed.
    if (value.GetValueType() == Variant::TYPE_NULL || (IsProcessed() && !m_values.empty()))
    {
        return;
    }
    m_values.push_back(value);
}

void ConnectionSetting::SetValues(const std::vector<Variant>& values)
{
    const bool hasNull = std::any_of(values.begin(), values.end(), [](const Variant& value) {
        return value.GetValueType() == Variant::TYPE_NULL;
    });
    // One null rejects the whole list, and the values held before stay.
    if (values.empty() || hasNull || (IsProcessed() && values.size() != 1))
    {
        return;
    }
    m_values = values;
}

} // namespace Support
} // namespace Orvex
