#pragma once

#include "ThriftExtension/AccessManager.h"

namespace Orvex
{
namespace ThriftExtension
{

class TESettings;

// The driver's policy: the host must match a certificate name (a wildcard
// only as, or within, the left-most label), unless the settings accept
// mismatched names or, for a self-signed certificate, self-signed ones.
class TEDefaultClientAccessManager : public AccessManager
{
public:
    explicit TEDefaultClientAccessManager(const TESettings& settings) : m_settings(settings) {}

    Decision verify(const sockaddr_storage& address) override;
    Decision verify(const std::string& host, const char* name, int size, bool isSelfSigned) override;
    Decision verify(const sockaddr_storage& address, const char* data, int size) override;

private:
    const TESettings& m_settings;
};

} // namespace ThriftExtension
} // namespace Orvex
