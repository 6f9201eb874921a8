/*
 * Decides whether a TLS peer is accepted, from the certificate names the socket hands over one at
 * a time. The question about the address alone is passed over, so the outcome rests on the name
 * and IP entries. An entry that does not match gives SKIP rather than DENY, which leaves the next
 * entry its chance. The settings are read through a reference at each call, so a changed flag
 * holds for the next handshake.
 */
#include "ThriftExtension/TEDefaultClientAccessManager.h"

#include "ThriftExtension/TESettings.h"

#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Orvex
{
namespace ThriftExtension
{

namespace
{

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, which keeps std::equal from reading beyond the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y)
                                              {
                                                  const auto lower = [](char c) {
                                                      return ('A' <= c && c <= 'Z') ? char(c - 'A' + 'a') : c;
                                                  };
                                                  return lower(x) == lower(y);
                                              });
}

// Host-name matching after RFC 6125: a "*" may stand only in the left-most
// label of a name of more than one label, at most once, and stands for what
// is left of the host's left-most label (possibly nothing), never for a dot.
bool NameMatchesHost(std::string_view name, std::string_view host)
{
    const std::size_t star = name.find('*');
    if (std::string_view::npos == star)
    {
        return EqualIgnoringAsciiCase(name, host);
    }
    const std::size_t nameDot = name.find('.');
    // Refused here are a name without a dot, a star after the first dot as in a.*.com, and a
    // second star.
    if (std::string_view::npos == nameDot || star > nameDot ||
        name.find('*', star + 1) != std::string_view::npos)
    {
        return false;
    }
    const std::size_t hostDot = host.find('.');
    // Everything from the first dot on must agree: *.example.com matches db.example.com but not
    // a.db.example.com, whose rest is .db.example.com.
    if (std::string_view::npos == hostDot ||
        !EqualIgnoringAsciiCase(name.substr(nameDot), host.substr(hostDot)))
    {
        return false;
    }
    const std::string_view pattern = name.substr(0, nameDot);
    const std::string_view label = host.substr(0, hostDot);
    const std::string_view prefix = pattern.substr(0, star);
    const std::string_view suffix = pattern.substr(star + 1);
    // The length test keeps prefix and suffix from sharing characters: for ab*ba the label aba has
    // 3 characters where 4 are needed, so it fails.
    return label.size() >= prefix.size() + suffix.size() &&
           EqualIgnoringAsciiCase(label.substr(0, prefix.size()), prefix) &&
           EqualIgnoringAsciiCase(label.substr(label.size() - suffix.size()), suffix);
}

} // namespace

AccessManager::Decision TEDefaultClientAccessManager::verify(const sockaddr_storage& /* address */)
{
    return SKIP;
}

AccessManager::Decision TEDefaultClientAccessManager::verify(const std::string& host, const char* name,
                                                             int size, bool isSelfSigned)
{
    if (m_settings.m_isAllowCommonNameMismatch)
    {
        return ALLOW;
    }
    if (m_settings.m_isAllowSelfSignedCerts && isSelfSigned)
    {
        return ALLOW;
    }
    if (host.empty() || nullptr == name || size <= 0)
    {
        return SKIP;
    }
    return NameMatchesHost(std::string_view(name, static_cast<std::size_t>(size)), host) ? ALLOW : SKIP;
}

AccessManager::Decision TEDefaultClientAccessManager::verify(const sockaddr_storage& address,
                                                             const char* data, int size)
{
    // Family and byte count must agree. Both sides are in network byte order, so the raw bytes
    // compare without conversion.
    if (AF_INET == address.ss_family && 4 == size)
    {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        return 0 == std::memcmp(&ipv4.sin_addr, data, 4) ? ALLOW : SKIP;
    }
    if (AF_INET6 == address.ss_family && 16 == size)
    {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
        return 0 == std::memcmp(&ipv6.sin6_addr, data, 16) ? ALLOW : SKIP;
    }
    return SKIP;
}

} // namespace ThriftExtension
} // namespace Orvex
