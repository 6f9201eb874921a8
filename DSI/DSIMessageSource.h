#pragma once

#include "DSI/DSIMessageManager.h"
#include "DSI/IMessageSource.h"
#include "Support/ILogger.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex::DSI {

// Loads message texts through the message manager and substitutes parameters into the
// numbered placeholders "%1%", "%2%", ... of a text.
class DSIMessageSource : public IMessageSource
{
public:
    // The vendor name starts as "Orvex".
    explicit DSIMessageSource(bool in_addVendor);

    ~DSIMessageSource() override = default;

    DSIMessageSource(const DSIMessageSource&) = delete;
    DSIMessageSource& operator=(const DSIMessageSource&) = delete;

    void LoadMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        Support::orvex_wstring& out_text) override;

    void LoadMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        Support::orvex_wstring& out_text,
        std::int32_t& out_nativeErrorCode) override;

    void LoadMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        const std::vector<Support::orvex_wstring>& in_params,
        Support::orvex_wstring& out_text) override;

    void LoadMessage(
        const std::string& in_locale,
        const Support::orvex_wstring& in_key,
        std::int32_t in_componentId,
        const std::vector<Support::orvex_wstring>& in_params,
        Support::orvex_wstring& out_text,
        std::int32_t& out_nativeErrorCode) override;

    void RegisterMessages(const std::string& in_fileName, const std::vector<std::int32_t>& in_componentIds);

    void RegisterMessages(const std::string& in_fileName, std::int32_t in_componentId);

    void SetVendorName(const Support::orvex_wstring& in_vendorName);

    // Substitutes the parameters; misuse (a placeholder out of range, a parameter used
    // twice or never) is logged as a warning to the driver's log. Parameter values are
    // inserted as they are and never scanned for placeholders.
    Support::orvex_wstring GetParameterizedMessage(
        const Support::orvex_wstring& in_text,
        const std::vector<Support::orvex_wstring>& in_params);

    // The 0-based parameter index of the next placeholder at or after in_start, or -1 when
    // the text between the next two '%' is no number from 1; out_first and out_second are
    // the positions of those signs (-1 when missing).
    std::int64_t GetParameterIndex(
        const Support::orvex_wstring& in_text,
        std::int64_t in_start,
        std::int64_t& out_first,
        std::int64_t& out_second);

private:
    Support::orvex_wstring Substitute(
        const Support::orvex_wstring& in_text,
        const std::vector<Support::orvex_wstring>& in_params,
        const std::string& in_messageId,
        Support::ILogger* in_log);

    std::unique_ptr<DSIMessageManager> m_manager;
};

} // namespace Orvex::DSI
