#pragma once

struct sqlite3;

namespace Orvex
{
namespace TestServer
{

// Impala scalar functions that SQLite lacks and that the driver writes into its
// regenerated SQL: CONCAT, ASCII, LOCATE, REPEAT, SPACE, and YEAR, MONTH, DAY,
// HOUR, MINUTE and SECOND of a timestamp. Each gives NULL for a NULL argument, as
// Impala's do; positions count characters, as SQLite's SUBSTR and LENGTH do.
class ImpalaFunctions
{
public:
    // Registers every function on the connection; throws StatementError when SQLite refuses one.
    static void Register(sqlite3* connection);
};

} // namespace TestServer
} // namespace Orvex
