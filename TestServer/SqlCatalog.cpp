/*
 * Keeps a set of named in-memory SQLite databases reachable for as long as the catalog exists: one
 * connection attaches each of them, and sessions open the same databases through their location
 * text. Creating a database moves the schema version, which tells sessions to attach again. Noting
 * a write moves the data version and empties the result cache. One mutex guards the names, both
 * versions and the cache, so threads can share a catalog.
 */
#include "TestServer/SqlCatalog.h"

#include "TestServer/StatementError.h"
#include "TestServer/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <regex>
#include <unistd.h>

namespace Orvex
{
namespace TestServer
{

SqlCatalog::SqlCatalog()
{
    static std::atomic<unsigned> s_instances{0};
    // The process id and the instance counter keep two catalogs apart: in process 4711 the first
    // catalog's default database is file:/orvex-hs2-4711-0-default?vfs=memdb. The leading slash
    // makes memdb share the database between the connections of the process.
    m_prefix = "file:/orvex-hs2-" + std::to_string(getpid()) + "-" + std::to_string(s_instances++) + "-";
    if (sqlite3_open_v2(":memory:", &m_keeper, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) != SQLITE_OK)
    {
        // The text belongs to the connection, so it is copied before the close. A failed open
        // usually still hands out a handle that has to be closed.
        const std::string message = sqlite3_errmsg(m_keeper);
        sqlite3_close(m_keeper);
        throw StatementError(StatementError::Kind::Runtime, "cannot open SQLite: " + message);
    }
    CreateDatabase("default", false);
}

SqlCatalog::~SqlCatalog()
{
    sqlite3_close(m_keeper);
}

bool SqlCatalog::IsIdentifier(const std::string& name)
{
    static const std::regex pattern("[A-Za-z_][A-Za-z0-9_]*");
    return std::regex_match(name, pattern);
}

void SqlCatalog::CreateDatabase(const std::string& name, bool ifNotExists)
{
    const std::string lower = Lower(name);
    if (!IsIdentifier(lower))
    {
        throw StatementError(StatementError::Kind::Analysis,
                             "AnalysisException: Invalid database name: " + name);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_databases.begin(), m_databases.end(), lower) != m_databases.end())
    {
        if (ifNotExists)
        {
            return;
        }
        throw StatementError(StatementError::Kind::Analysis,
                             "AnalysisException: Database already exists: " + lower);
    }
    // The name is a checked identifier, so it can be spelled into the statement.
    const std::string attach = "ATTACH '" + m_prefix + lower + "?vfs=memdb' AS \"" + lower + "\"";
    char* error = nullptr;
    if (sqlite3_exec(m_keeper, attach.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
    {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StatementError(StatementError::Kind::Analysis, "AnalysisException: " + message);
    }
    // Reached only after a successful attach, so a failed one leaves the name list and the version
    // as they were.
    m_databases.push_back(lower);
    ++m_schemaVersion;
}

bool SqlCatalog::HasDatabase(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_databases.begin(), m_databases.end(), Lower(name)) != m_databases.end();
}

std::vector<std::string> SqlCatalog::Databases() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> names = m_databases;
    std::sort(names.begin(), names.end());
    return names;
}

std::string SqlCatalog::Location(const std::string& name) const
{
    return m_prefix + Lower(name) + "?vfs=memdb";
}

std::uint64_t SqlCatalog::SchemaVersion() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_schemaVersion;
}

std::shared_ptr<const ResultSet> SqlCatalog::CachedResult(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_cache.find(key);
    return found == m_cache.end() ? nullptr : found->second;
}

void SqlCatalog::CacheResult(const std::string& key, std::shared_ptr<const ResultSet> result,
                             std::uint64_t dataVersion)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A result read at version 5 is dropped if a write has made it 6, since it may show the data
    // from before that write.
    if (dataVersion == m_dataVersion)
    {
        m_cache[key] = std::move(result);
    }
}

std::uint64_t SqlCatalog::DataVersion() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dataVersion;
}

void SqlCatalog::NoteWrite()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_dataVersion;
    m_cache.clear();
}

} // namespace TestServer
} // namespace Orvex
