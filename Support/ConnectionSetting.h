#pragma once

#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <vector>

namespace Orvex {
namespace Support {

enum ConnectionSettingStatus : std::int32_t
{
    SETTING_OPTIONAL = 0,
    SETTING_REQUIRED = 1,
    SETTING_PROCESSED = 2
};

// One connection key during connection and browse-connect: its status, the
// label it is offered under and its values. A processed setting holds at
// most one value.
class ConnectionSetting
{
public:
    ConnectionSetting() : m_status(SETTING_OPTIONAL) {}
    explicit ConnectionSetting(ConnectionSettingStatus status) : m_status(status) {}
    ConnectionSetting(const ConnectionSetting&) = default;
    ConnectionSetting& operator=(const ConnectionSetting&) = default;

    bool IsOptional() const { return m_status == SETTING_OPTIONAL; }
    bool IsRequired() const { return m_status == SETTING_REQUIRED; }
    bool IsProcessed() const { return m_status == SETTING_PROCESSED; }
    ConnectionSettingStatus GetStatus() const { return m_status; }
    void SetStatus(ConnectionSettingStatus status) { m_status = status; }

    void SetLabel(const orvex_wstring& label) { m_label = label; }
    void GetLabel(orvex_wstring& label) const { label = m_label; }

    const std::vector<Variant>& GetValues() const { return m_values; }

    // Ignores a value without one, and any further value of a processed
    // setting that has one.
    void InsertValue(const Variant& value);

    // Changes nothing for an empty list, a list with a value without one, or
    // a processed setting given other than exactly one value.
    void SetValues(const std::vector<Variant>& values);

private:
    orvex_wstring m_label;
    std::vector<Variant> m_values;
    ConnectionSettingStatus m_status;
};

} // namespace Support
} // namespace Orvex
