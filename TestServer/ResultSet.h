#pragma once

#include "TestServer/ImpalaType.h"

#include <thrift/protocol/TProtocol.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace Orvex
{
namespace TestServer
{

// A materialized result: its schema and its rows, each row kept as the
// binary-protocol encoding of one TRow. Rows are encoded once when the
// statement runs, so a fetch only copies bytes; that keeps the server ahead
// of any client in fetch benchmarks.
class ResultSet
{
public:
    void AddColumn(const std::string& name, const ImpalaType& type);

    // Steps the statement to its end. A step failure throws a runtime StatementError.
    static std::shared_ptr<ResultSet> FromStatement(sqlite3_stmt* statement);

    // A result of string columns (SHOW and DESCRIBE answers).
    static std::shared_ptr<ResultSet> FromStrings(const std::vector<std::string>& names,
                                                  const std::vector<std::vector<std::string>>& rows);

    const HS2::TTableSchema& Schema() const { return m_schema; }
    std::size_t RowCount() const { return m_rowEnds.size(); }

    // Writes the `rows` list of a TRowSet: the list header and `count` rows from `first`.
    void WriteRows(apache::thrift::protocol::TProtocol& out, std::size_t first, std::size_t count) const;

private:
    void AppendNull(std::size_t column);
    void AppendInteger(std::size_t column, std::int64_t value);
    void AppendDouble(std::size_t column, double value);
    void AppendString(std::size_t column, const std::string& value);
    void BeginRow();
    void EndRow();
    void AppendValue(sqlite3_stmt* statement, int column);

    void PutByte(std::uint8_t value) { m_bytes.push_back(static_cast<char>(value)); }
    void PutBigEndian(std::uint64_t value, int bytes);
    void PutFieldHeader(std::uint8_t type, std::int16_t id);

    HS2::TTableSchema m_schema;
    std::vector<ImpalaType> m_types;
    std::string m_bytes;
    std::vector<std::size_t> m_rowEnds;
};

} // namespace TestServer
} // namespace Orvex
