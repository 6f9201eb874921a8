/*
 * Builds the state shared by all connections, running the configured data files as SQL scripts
 * into the catalog, and provides random handle ids and the fault pattern test.
 */
#include "TestServer/HS2Service.h"

#include "TestServer/StatementError.h"

#include <fstream>
#include <sstream>

namespace Orvex
{
namespace TestServer
{

HS2Service::HS2Service(const ServerConfig& config)
    : m_config(config), m_log(config.callLogPath), m_random(std::random_device{}())
{
    if (!m_config.faultPattern.empty())
    {
        m_faultPattern = std::regex(m_config.faultPattern, std::regex::icase | std::regex::ECMAScript);
    }
    SqlSession loader(m_catalog);
    for (const auto& file : m_config.dataFiles)
    {
        std::ifstream in(file);
        if (!in)
        {
            throw StatementError(StatementError::Kind::Runtime, "cannot read " + file);
        }
        std::stringstream text;
        text << in.rdbuf();
        loader.ExecuteScript(text.str());
    }
}

std::string HS2Service::NewId()
{
    std::string id(16, '\0');
    for (std::size_t i = 0; i < id.size(); i += 8)
    {
        // Each 64-bit draw fills eight bytes, lowest byte first, so two draws make the 16-byte id.
        // The bytes are raw and may include zeros.
        const std::uint64_t bits = m_random();
        for (std::size_t b = 0; b < 8; ++b)
        {
            id[i + b] = static_cast<char>(bits >> (8 * b));
        }
    }
    return id;
}

bool HS2Service::MatchesFaults(const std::string& statement) const
{
    // Without a pattern every statement is subject to the configured faults; with one, a match
    // anywhere in the text is enough.
    return m_config.faultPattern.empty() || std::regex_search(statement, m_faultPattern);
}

} // namespace TestServer
} // namespace Orvex
