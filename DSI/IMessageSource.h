#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
namespace DSI {

// Turns a component id and a message key into a message text in a locale.
class IMessageSource
{
public:
    virtual ~IMessageSource() = default;

    virtual void LoadMessage(
        const std::string& locale,
        const Support::orvex_wstring& msgKey,
        std::int32_t componentId,
        Support::orvex_wstring& outText) = 0;

    // outNativeErrCode is -1 when the key is not found.
    virtual void LoadMessage(
        const std::string& locale,
        const Support::orvex_wstring& msgKey,
        std::int32_t componentId,
        Support::orvex_wstring& outText,
        std::int32_t& outNativeErrCode) = 0;

    // The text with the parameters substituted into its %N% placeholders.
    virtual void LoadMessage(
        const std::string& locale,
        const Support::orvex_wstring& msgKey,
        std::int32_t componentId,
        const std::vector<Support::orvex_wstring>& msgParams,
        Support::orvex_wstring& outText) = 0;

    virtual void LoadMessage(
        const std::string& locale,
        const Support::orvex_wstring& msgKey,
        std::int32_t componentId,
        const std::vector<Support::orvex_wstring>& msgParams,
        Support::orvex_wstring& outText,
        std::int32_t& outNativeErrCode) = 0;
};

} // namespace DSI
} // namespace Orvex
