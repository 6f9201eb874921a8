/*
 * Takes one Impala statement at a time, answers the catalog-level ones itself and passes the rest,
 * rewritten, to SQLite. Execute picks the route by regular expression; INSERT and UPDATE take one
 * that wraps the plain run in a savepoint and checks the stored values. Work on tables begins with
 * Attach, which rebuilds the connection when the current database or the catalog's schema version
 * has changed. Plain runs consult and fill the catalog's shared result cache and report writes to
 * it.
 */
#include "TestServer/SqlSession.h"

#include "TestServer/StatementError.h"
#include "TestServer/Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <regex>

namespace Orvex
{
namespace TestServer
{

namespace
{

// The statement without surrounding blanks and trailing semicolons.
std::string Trimmed(const std::string& text)
{
    // "  SELECT 1 ; ; " becomes "SELECT 1", and a text of only blanks and semicolons becomes
    // empty. The cast matters because isspace is undefined for negative char values.
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
    {
        ++begin;
    }
    while (end > begin && (std::isspace(static_cast<unsigned char>(text[end - 1])) || text[end - 1] == ';'))
    {
        --end;
    }
    return text.substr(begin, end - begin);
}

// `name` or name, as Impala writes identifiers.
std::string Unquoted(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '`' && name.back() == '`')
    {
        // Inside backquotes a doubled backquote stands for one.
        std::string out;
        // The loop stops before the closing backquote, so reading name[i + 1] stays in range. For
        // `a``b` it copies a, copies one backquote and skips its twin, then copies b.
        for (std::size_t i = 1; i + 1 < name.size(); ++i)
        {
            out += name[i];
            if (name[i] == '`' && name[i + 1] == '`')
            {
                ++i;
            }
        }
        return out;
    }
    return name;
}

std::string SqlError(sqlite3* connection)
{
    return "AnalysisException: " + std::string(sqlite3_errmsg(connection));
}

// Owns one prepared statement.
class Prepared
{
public:
    // When preparing fails, SQLite leaves the statement null, so nothing is left to finalize
    // although the throw skips the destructor.
    Prepared(sqlite3* connection, const std::string& sql)
    {
        if (sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()), &m_statement,
                               nullptr) != SQLITE_OK)
        {
            throw StatementError(StatementError::Kind::Analysis, SqlError(connection));
        }
    }
    // sqlite3_close refuses a connection that still has an unfinalized statement, so a Prepared
    // must be gone before Attach replaces the connection.
    ~Prepared() { sqlite3_finalize(m_statement); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

const std::regex s_showDatabases(R"(SHOW\s+(DATABASES|SCHEMAS))", std::regex::icase);
const std::regex s_showTables(R"(SHOW\s+TABLES(?:\s+IN\s+(\S+))?)", std::regex::icase);
const std::regex s_use(R"(USE\s+(\S+))", std::regex::icase);
const std::regex s_describe(R"(DESCRIBE\s+(?:(`(?:[^`]|``)+`|[^\s.`]+)\s*\.\s*)?(`(?:[^`]|``)+`|[^\s.`]+))",
                            std::regex::icase);
const std::regex s_createDatabase(R"(CREATE\s+(?:DATABASE|SCHEMA)\s+(IF\s+NOT\s+EXISTS\s+)?(\S+))",
                                  std::regex::icase);
// Group 1 is everything before the name and group 2 the name, so the current database can be put
// between them: with sales current, CREATE TABLE orders ( becomes CREATE TABLE "sales".orders (.
// In CREATE TABLE hr.orders ( the lookahead meets a dot after hr, so nothing matches and hr stays.
const std::regex
    s_createTable(R"(^(\s*CREATE\s+(?:TABLE|VIEW)\s+(?:IF\s+NOT\s+EXISTS\s+)?))"
                  R"(([A-Za-z_]\w*|`[^`]+`|"[^"]+")(?=[\s(]|$))",
                  std::regex::icase);
const std::regex s_write(R"(^\s*(?:INSERT\s+(?:INTO|OVERWRITE)\s+(?:TABLE\s+)?|UPDATE\s+))"
                         R"((?:(\w+|`[^`]+`)\s*\.\s*)?(\w+|`[^`]+`|"[^"]+"))",
                         std::regex::icase);

// `name`, "name" or name.
std::string Bare(const std::string& name)
{
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    {
        return name.substr(1, name.size() - 2);
    }
    return Unquoted(name);
}

std::string Doubled(const std::string& text, char quote)
{
    std::string out;
    for (const char c : text)
    {
        out += c;
        if (c == quote)
        {
            out += c;
        }
    }
    return out;
}

// The condition under which a stored value does not belong to the declared type (the
// value as SQLite stored it, after its column affinity); empty for no check.
std::string TypeViolation(HS2::TTypeId::type type, const std::string& value)
{
    const std::string kind = "typeof(" + value + ")";
    // A NULL passes: typeof gives 'null', which is in the list, and NULL NOT BETWEEN yields NULL,
    // which WHERE does not take as true. For TINYINT, 'abc' fails by its storage class and 300 by
    // the range.
    const auto integer = [&](const char* low, const char* high)
    {
        return kind + " NOT IN ('integer', 'null') OR " + value + " NOT BETWEEN " + low + " AND " + high;
    };
    switch (type)
    {
    case HS2::TTypeId::BOOLEAN_TYPE:
        return integer("0", "1");
    case HS2::TTypeId::TINYINT_TYPE:
        return integer("-128", "127");
    case HS2::TTypeId::SMALLINT_TYPE:
        return integer("-32768", "32767");
    case HS2::TTypeId::INT_TYPE:
        return integer("-2147483648", "2147483647");
    case HS2::TTypeId::BIGINT_TYPE:
        // Needs no range: SQLite integers have 64 bits, and a larger number is stored as real,
        // which the list excludes.
        return kind + " NOT IN ('integer', 'null')";
    case HS2::TTypeId::FLOAT_TYPE:
    case HS2::TTypeId::DOUBLE_TYPE:
    case HS2::TTypeId::DECIMAL_TYPE:
        return kind + " NOT IN ('integer', 'real', 'null')";
    case HS2::TTypeId::TIMESTAMP_TYPE:
        // julianday returns NULL for text it cannot read as a time, so a stored 'soon' is a
        // violation.
        return value + " IS NOT NULL AND (" + kind + " <> 'text' OR julianday(" + value + ") IS NULL)";
    default:
        return "";
    }
}
} // namespace

SqlSession::SqlSession(SqlCatalog& catalog) : m_catalog(catalog) {}

SqlSession::~SqlSession()
{
    sqlite3_close(m_connection);
}

void SqlSession::Attach()
{
    // The version is read before the names. A database created in between is attached now under
    // the older version, so the next call merely attaches once more; in the other order it could
    // be missed until the version moves again.
    const std::uint64_t version = m_catalog.SchemaVersion();
    if (m_connection && m_attachedDatabase == m_database && m_attachedVersion == version)
    {
        return;
    }
    // The current database is attached first, so SQLite resolves unqualified
    // names there; the empty main database holds nothing.
    sqlite3_close(m_connection);
    m_connection = nullptr;
    if (sqlite3_open_v2(":memory:", &m_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
    {
        throw StatementError(StatementError::Kind::Runtime, "cannot open SQLite");
    }
    // Other sessions reach the same databases over connections of their own; a statement that
    // meets their lock waits up to 10 seconds before it fails.
    sqlite3_busy_timeout(m_connection, 10000);
    std::vector<std::string> names = m_catalog.Databases();
    std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return n == m_database; });
    for (const auto& name : names)
    {
        const std::string attach = "ATTACH '" + m_catalog.Location(name) + "' AS \"" + name + "\"";
        if (sqlite3_exec(m_connection, attach.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        {
            throw StatementError(StatementError::Kind::Runtime, SqlError(m_connection));
        }
    }
    m_attachedDatabase = m_database;
    m_attachedVersion = version;
}

void SqlSession::RequireDatabase(const std::string& name) const
{
    if (!m_catalog.HasDatabase(name))
    {
        throw StatementError(StatementError::Kind::Analysis,
                             "AnalysisException: Database does not exist: " + name);
    }
}

SqlSession::Outcome SqlSession::Execute(const std::string& statement)
{
    // The match groups are iterators into this string, so it has to stay alive and unchanged while
    // they are read.
    const std::string text = Trimmed(statement);
    std::smatch match;
    if (std::regex_match(text, match, s_showDatabases))
    {
        std::vector<std::vector<std::string>> rows;
        for (const auto& name : m_catalog.Databases())
        {
            rows.push_back({name});
        }
        return {ResultSet::FromStrings({"name"}, rows), -1};
    }
    if (std::regex_match(text, match, s_showTables))
    {
        return ShowTables(match[1].matched ? Lower(Unquoted(match[1])) : m_database);
    }
    if (std::regex_match(text, match, s_use))
    {
        const std::string name = Lower(Unquoted(match[1]));
        RequireDatabase(name);
        // Only the name changes here; the next statement that calls Attach sees the difference and
        // rebuilds the connection.
        m_database = name;
        return {};
    }
    if (std::regex_match(text, match, s_describe))
    {
        return Describe(match[1].matched ? Lower(Unquoted(match[1])) : m_database, Unquoted(match[2]));
    }
    if (std::regex_match(text, match, s_createDatabase))
    {
        // Whether the IF NOT EXISTS group matched serves as the flag. A new database moves the
        // schema version, so each session attaches it when it next calls Attach.
        m_catalog.CreateDatabase(Unquoted(match[2]), match[1].matched);
        return {};
    }
    if (std::regex_search(text, match, s_write))
    {
        return RunTypeChecked(RewriteForSqlite(text), match[1].matched ? Lower(Bare(match[1])) : m_database,
                              Bare(match[2]));
    }
    if (!text.empty() && text.front() == '(')
    {
        // Impala takes a query wrapped in parentheses as a statement; SQLite takes it only
        // as a subquery, which keeps the inner query's column names and declared types.
        // The line break keeps a trailing line comment from swallowing the closing parenthesis.
        return RunOnSqlite("SELECT * FROM (" + RewriteForSqlite(text) + "\n)");
    }
    return RunOnSqlite(RewriteForSqlite(text));
}

// Builds from the declared columns one condition that finds bad rows and one CASE that words the
// error, then runs the statement and queries the table inside a savepoint. The check comes after
// the write because column affinity decides what is stored: '12' written to an INT column has
// become the integer 12 and passes.
SqlSession::Outcome SqlSession::RunTypeChecked(const std::string& statement, const std::string& database,
                                               const std::string& table)
{
    Attach();
    std::string names;
    std::string violations;
    {
        Prepared columns(m_connection, "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid");
        sqlite3_bind_text(columns.Get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(columns.Get(), 2, database.c_str(), static_cast<int>(database.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(columns.Get()) == SQLITE_ROW)
        {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 0));
            const ImpalaType type =
                ImpalaType::FromDeclared(reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 1)));
            const std::string violation = TypeViolation(type.Id(), "\"" + Doubled(name, '"') + "\"");
            if (!violation.empty())
            {
                const std::string message =
                    "a value of column " + Lower(name) + " does not convert to " + type.DescribeText();
                // The first matching WHEN wins, so for a row with several bad columns the message
                // names the first of them in column order.
                names += " WHEN " + violation + " THEN '" + Doubled(message, '\'') + "'";
                violations += (violations.empty() ? "(" : " OR (") + violation + ")";
            }
        }
    }
    if (violations.empty())
    {
        return RunOnSqlite(statement);
    }
    const auto exec = [this](const char* sql) { sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr); };
    exec("SAVEPOINT typecheck");
    Outcome outcome;
    try
    {
        outcome = RunOnSqlite(statement);
        Prepared check(m_connection, "SELECT CASE" + names + " END FROM \"" + Doubled(database, '"') + "\".\"" +
                                         Doubled(table, '"') + "\" WHERE " + violations + " LIMIT 1");
        if (sqlite3_step(check.Get()) == SQLITE_ROW)
        {
            throw StatementError(StatementError::Kind::Analysis,
                                 "AnalysisException: " +
                                     std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0))));
        }
    }
    catch (const StatementError&)
    {
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE has to follow
        // to end it. Unwinding out of the try block has already finalized the check query.
        exec("ROLLBACK TO typecheck");
        exec("RELEASE typecheck");
        throw;
    }
    exec("RELEASE typecheck");
    return outcome;
}

SqlSession::Outcome SqlSession::ShowTables(const std::string& database)
{
    RequireDatabase(database);
    Attach();
    // RequireDatabase lets only catalog names through, and those are checked identifiers, so the
    // name can stand between the quotes as it is. An underscore is a wildcard in LIKE; escaped
    // with ! it stands for itself, so sqlite_sequence is hidden but a table named sqlitex is
    // listed.
    Prepared query(m_connection, "SELECT name FROM \"" + database +
                                     "\".sqlite_master WHERE type IN ('table', 'view') "
                                     "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY lower(name)");
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(query.Get()) == SQLITE_ROW)
    {
        // Impala keeps table and column names in lower case.
        rows.push_back({Lower(reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 0)))});
    }
    return {ResultSet::FromStrings({"name"}, rows), -1};
}

SqlSession::Outcome SqlSession::Describe(const std::string& database, const std::string& table)
{
    const std::string path = "'" + database + "." + table + "'";
    if (!m_catalog.HasDatabase(database))
    {
        throw StatementError(StatementError::Kind::Analysis,
                             "AnalysisException: Could not resolve path: " + path);
    }
    Attach();
    Prepared query(m_connection, "SELECT name, type FROM pragma_table_info(?1, ?2) ORDER BY cid");
    sqlite3_bind_text(query.Get(), 1, table.c_str(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(query.Get(), 2, database.c_str(), static_cast<int>(database.size()), SQLITE_TRANSIENT);
    std::vector<std::vector<std::string>> rows;
    while (sqlite3_step(query.Get()) == SQLITE_ROW)
    {
        const std::string declared = reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 1));
        rows.push_back({Lower(reinterpret_cast<const char*>(sqlite3_column_text(query.Get(), 0))),
                        ImpalaType::FromDeclared(declared).DescribeText(), ""});
    }
    if (rows.empty())
    {
        throw StatementError(StatementError::Kind::Analysis,
                             "AnalysisException: Could not resolve path: " + path);
    }
    return {ResultSet::FromStrings({"name", "type", "comment"}, rows), -1};
}

SqlSession::Outcome SqlSession::RunOnSqlite(const std::string& statement)
{
    Attach();
    // The same text can mean another table under another current database, so the name is part of
    // the key. Database names hold no newline, so the two parts cannot run together.
    const std::string cacheKey = m_database + "\n" + statement;
    if (auto cached = m_catalog.CachedResult(cacheKey))
    {
        return {cached, -1};
    }
    // Read before the statement runs: a write noted meanwhile makes the numbers differ, and
    // CacheResult then discards the result.
    const std::uint64_t dataVersion = m_catalog.DataVersion();
    Prepared prepared(m_connection, statement);
    const bool readOnly = sqlite3_stmt_readonly(prepared.Get()) != 0;
    std::shared_ptr<ResultSet> result;
    try
    {
        result = ResultSet::FromStatement(prepared.Get());
    }
    catch (const StatementError&)
    {
        if (!readOnly)
        {
            m_catalog.NoteWrite();
        }
        throw;
    }
    if (!readOnly)
    {
        m_catalog.NoteWrite();
    }
    if (result->Schema().columns.empty())
    {
        static const std::regex definition(R"(^\s*(CREATE|DROP|ALTER)\b)", std::regex::icase);
        // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE: after an insert
        // of 3 rows, DROP TABLE would report 3 again. Definitions therefore give -1.
        const bool changesRows = !readOnly && !std::regex_search(statement, definition);
        return {nullptr, changesRows ? static_cast<std::int64_t>(sqlite3_changes64(m_connection)) : -1};
    }
    if (readOnly)
    {
        m_catalog.CacheResult(cacheKey, result, dataVersion);
    }
    return {result, -1};
}

std::string SqlSession::RewriteForSqlite(const std::string& statement) const
{
    // Outside quotes and comments: Impala's STRING type becomes SQLite's TEXT (STRING would
    // get numeric affinity), and the schema name default, a keyword in SQLite,
    // is quoted.
    std::string out;
    out.reserve(statement.size() + 16);
    std::size_t i = 0;
    while (i < statement.size())
    {
        const char c = statement[i];
        if (statement.compare(i, 2, "--") == 0 || statement.compare(i, 2, "/*") == 0)
        {
            const bool line = statement[i] == '-';
            std::size_t end = statement.find(line ? "\n" : "*/", i + 2);
            end = end == std::string::npos ? statement.size() : end + (line ? 1 : 2);
            out.append(statement, i, end - i);
            i = end;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[')
        {
            const char close = c == '[' ? ']' : c;
            std::size_t end = statement.find(close, i + 1);
            end = end == std::string::npos ? statement.size() : end + 1;
            out.append(statement, i, end - i);
            i = end;
            continue;
        }
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            std::size_t end = i;
            while (end < statement.size() &&
                   (std::isalnum(static_cast<unsigned char>(statement[end])) || statement[end] == '_'))
            {
                ++end;
            }
            const std::string word = statement.substr(i, end - i);
            std::size_t next = end;
            while (next < statement.size() && std::isspace(static_cast<unsigned char>(statement[next])))
            {
                ++next;
            }
            // The dot may follow after blanks. It tells a schema name from a keyword:
            // default.orders becomes "default".orders, while the DEFAULT of a column definition
            // stays as it is. Whole words are compared, so mystring is left alone too.
            const bool qualifies = next < statement.size() && statement[next] == '.';
            const std::string lower = Lower(word);
            if (lower == "string" && !qualifies)
            {
                out += "TEXT";
            }
            else if (lower == "default" && qualifies)
            {
                out += "\"default\"";
            }
            else
            {
                out += word;
            }
            i = end;
            continue;
        }
        out += c;
        ++i;
    }
    // An unqualified new table or view belongs to the current database.
    return std::regex_replace(out, s_createTable, "$1\"" + m_database + "\".$2",
                              std::regex_constants::format_first_only);
}

void SqlSession::ExecuteScript(const std::string& script)
{
    std::string pending;
    std::size_t start = 0;
    while (start < script.size())
    {
        std::size_t end = script.find('\n', start);
        end = end == std::string::npos ? script.size() : end + 1;
        const std::string line = script.substr(start, end - start);
        start = end;
        // Comment lines between statements are dropped, so that Impala's own
        // statements are recognised after them.
        if (pending.empty() && (Trimmed(line).empty() || Trimmed(line).rfind("--", 0) == 0))
        {
            continue;
        }
        pending += line;
        // sqlite3_complete accepts the text once it ends in a semicolon outside quotes and
        // comments, so a CREATE TABLE spread over three lines is gathered until its last one. At
        // the end of the script the remainder runs even without a semicolon.
        if (sqlite3_complete(pending.c_str()) || start >= script.size())
        {
            try
            {
                Execute(pending);
            }
            catch (const StatementError& e)
            {
                // Keeps the kind and adds the statement's text, which shows where a long script
                // failed. Statements that ran before it stay in effect.
                throw StatementError(e.GetKind(), e.Message() + " in: " + Trimmed(pending));
            }
            pending.clear();
        }
    }
}

} // namespace TestServer
} // namespace Orvex
