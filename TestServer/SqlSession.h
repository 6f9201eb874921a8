#pragma once

#include "TestServer/ResultSet.h"
#include "TestServer/SqlCatalog.h"

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace Orvex
{
namespace TestServer
{

// One HiveServer2 session's view of the databases: its current database and a
// SQLite connection on which the current database resolves unqualified names.
// Impala's own statements (SHOW DATABASES, USE, SHOW TABLES, DESCRIBE,
// CREATE DATABASE) are answered here; everything else runs on SQLite.
class SqlSession
{
public:
    struct Outcome
    {
        // Null for a statement without a result set.
        std::shared_ptr<const ResultSet> result;
        // Rows changed by a data-changing statement; -1 otherwise.
        std::int64_t modifiedRows = -1;
    };

    explicit SqlSession(SqlCatalog& catalog);
    ~SqlSession();
    SqlSession(const SqlSession&) = delete;
    SqlSession& operator=(const SqlSession&) = delete;

    const std::string& CurrentDatabase() const { return m_database; }

    // Throws StatementError.
    Outcome Execute(const std::string& statement);

    // Runs every statement of a script in order (sample data files).
    void ExecuteScript(const std::string& script);

private:
    void Attach();
    Outcome RunOnSqlite(const std::string& statement);
    Outcome Describe(const std::string& database, const std::string& table);
    // Runs an INSERT or UPDATE so that a value that does not convert to its column's
    // declared type fails the statement, as Impala's does, instead of SQLite storing it
    // as it is: the statement is undone when the table then holds such a value.
    Outcome RunTypeChecked(const std::string& statement, const std::string& database, const std::string& table);
    Outcome ShowTables(const std::string& database);
    void RequireDatabase(const std::string& name) const;
    std::string RewriteForSqlite(const std::string& statement) const;

    SqlCatalog& m_catalog;
    std::string m_database = "default";
    sqlite3* m_connection = nullptr;
    std::string m_attachedDatabase;
    std::uint64_t m_attachedVersion = 0;
};

} // namespace TestServer
} // namespace Orvex
