#pragma once

#include "TestServer/ResultSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace Orvex
{
namespace TestServer
{

// The server's databases. Every Impala database is one in-memory SQLite
// database that all sessions attach; this object keeps them alive, knows their
// names, and caches the results of read-only statements until the next write.
class SqlCatalog
{
public:
    SqlCatalog();
    ~SqlCatalog();
    SqlCatalog(const SqlCatalog&) = delete;
    SqlCatalog& operator=(const SqlCatalog&) = delete;

    // Names are Impala identifiers; they are kept in lower case.
    void CreateDatabase(const std::string& name, bool ifNotExists);
    bool HasDatabase(const std::string& name) const;
    std::vector<std::string> Databases() const;
    std::string Location(const std::string& name) const;

    // Changes whenever a database is added, so sessions know to attach it.
    std::uint64_t SchemaVersion() const;

    std::shared_ptr<const ResultSet> CachedResult(const std::string& key) const;
    // Stores the result only when no write happened since `dataVersion` was read.
    void CacheResult(const std::string& key, std::shared_ptr<const ResultSet> result,
                     std::uint64_t dataVersion);
    std::uint64_t DataVersion() const;
    void NoteWrite();

    static bool IsIdentifier(const std::string& name);

private:
    mutable std::mutex m_mutex;
    sqlite3* m_keeper = nullptr;
    std::string m_prefix;
    std::vector<std::string> m_databases;
    std::uint64_t m_schemaVersion = 0;
    std::uint64_t m_dataVersion = 0;
    std::map<std::string, std::shared_ptr<const ResultSet>> m_cache;
};

} // namespace TestServer
} // namespace Orvex
