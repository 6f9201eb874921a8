/*
 * Turns query results into rows already encoded for the wire, so that a fetch only copies bytes.
 * FromStatement and FromStrings add the columns first, then encode each row between BeginRow and
 * EndRow with one Append call per column. All rows lie end to end in m_bytes, and m_rowEnds holds
 * the offset where each one stops. WriteRows uses those offsets to send a range of rows in one
 * write. The encoding is Thrift's binary protocol, so the protocol given to WriteRows must be that
 * one.
 */
#include "TestServer/ResultSet.h"

#include "TestServer/StatementError.h"

#include <sqlite3.h>
#include <thrift/transport/TTransport.h>

#include <cstdio>
#include <cstring>

namespace Orvex
{
namespace TestServer
{

using apache::thrift::protocol::TType;
namespace TT = apache::thrift::protocol;

namespace
{
// The TColumnValue member that carries a value of the type, and the Thrift
// type of that member's `value` field.
struct Member
{
    std::int16_t id;
    TType valueType;
};

// Types without a case, among them TIMESTAMP, DECIMAL, VARCHAR and CHAR, travel as strings. FLOAT
// shares the double member.
Member MemberOf(HS2::TTypeId::type type)
{
    switch (type)
    {
    case HS2::TTypeId::BOOLEAN_TYPE:
        return {1, TT::T_BOOL};
    case HS2::TTypeId::TINYINT_TYPE:
        return {2, TT::T_BYTE};
    case HS2::TTypeId::SMALLINT_TYPE:
        return {3, TT::T_I16};
    case HS2::TTypeId::INT_TYPE:
        return {4, TT::T_I32};
    case HS2::TTypeId::BIGINT_TYPE:
        return {5, TT::T_I64};
    case HS2::TTypeId::FLOAT_TYPE:
    case HS2::TTypeId::DOUBLE_TYPE:
        return {6, TT::T_DOUBLE};
    default:
        return {7, TT::T_STRING};
    }
}

// Number of code points in UTF-8 text.
std::size_t CodePoints(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
    {
        // Adds 1 for each byte that is not a UTF-8 continuation byte, so "é" counts once though it
        // has two bytes.
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

std::string DecimalText(sqlite3_stmt* statement, int column, int scale)
{
    switch (sqlite3_column_type(statement, column))
    {
    // SQLite may store a whole decimal such as 12.00 as the integer 12. The zeros are put back
    // here, so scale 2 gives "12.00" again.
    case SQLITE_INTEGER:
    {
        std::string text = std::to_string(sqlite3_column_int64(statement, column));
        if (scale > 0)
        {
            text += "." + std::string(static_cast<std::size_t>(scale), '0');
        }
        return text;
    }
    case SQLITE_FLOAT:
    {
        char buffer[400];
        // Prints exactly scale digits after the point: 2.5 with scale 2 becomes "2.50".
        std::snprintf(buffer, sizeof buffer, "%.*f", scale, sqlite3_column_double(statement, column));
        return buffer;
    }
    default:
        return reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    }
}
} // namespace

void ResultSet::AddColumn(const std::string& name, const ImpalaType& type)
{
    HS2::TColumnDesc column;
    column.__set_columnName(name);
    column.__set_typeDesc(type.ToTypeDesc());
    column.__set_position(static_cast<std::int32_t>(m_types.size() + 1));
    m_schema.columns.push_back(column);
    m_types.push_back(type);
}

std::shared_ptr<ResultSet> ResultSet::FromStatement(sqlite3_stmt* statement)
{
    auto result = std::make_shared<ResultSet>();
    const int columns = sqlite3_column_count(statement);
    // The first step comes before the columns are described, because an expression has no declared
    // type and needs a value to judge by. The row loop below starts with this same row, so it must
    // not step again first.
    int rc = sqlite3_step(statement);
    for (int c = 0; c < columns; ++c)
    {
        const char* declared = sqlite3_column_decltype(statement, c);
        ImpalaType type = ImpalaType::FromDeclared(declared ? declared : "string");
        // With no rows, or a first value that is NULL or text, an expression stays STRING. The
        // type chosen here holds for the whole column, and later values are converted to it.
        if (!declared && rc == SQLITE_ROW)
        {
            // An expression: its type follows the first row's value.
            switch (sqlite3_column_type(statement, c))
            {
            case SQLITE_INTEGER:
                type = ImpalaType::Of(HS2::TTypeId::BIGINT_TYPE);
                break;
            case SQLITE_FLOAT:
                type = ImpalaType::Of(HS2::TTypeId::DOUBLE_TYPE);
                break;
            default:
                break;
            }
        }
        result->AddColumn(sqlite3_column_name(statement, c), type);
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement))
    {
        if (columns == 0)
        {
            continue;
        }
        result->BeginRow();
        for (int c = 0; c < columns; ++c)
        {
            result->AppendValue(statement, c);
        }
        result->EndRow();
    }
    // Any ending other than SQLITE_DONE is an error, including a first step that failed. The rows
    // read so far are dropped with the result. The statement is not finalized here, so that stays
    // with the caller.
    if (rc != SQLITE_DONE)
    {
        throw StatementError(StatementError::Kind::Runtime, sqlite3_errmsg(sqlite3_db_handle(statement)));
    }
    return result;
}

std::shared_ptr<ResultSet> ResultSet::FromStrings(const std::vector<std::string>& names,
                                                  const std::vector<std::vector<std::string>>& rows)
{
    auto result = std::make_shared<ResultSet>();
    for (const auto& name : names)
    {
        result->AddColumn(name, ImpalaType::Of(HS2::TTypeId::STRING_TYPE));
    }
    // Each row must have as many entries as there are names, since BeginRow writes the column
    // count ahead of the values.
    for (const auto& row : rows)
    {
        result->BeginRow();
        for (std::size_t c = 0; c < row.size(); ++c)
        {
            result->AppendString(c, row[c]);
        }
        result->EndRow();
    }
    return result;
}

void ResultSet::AppendValue(sqlite3_stmt* statement, int column)
{
    const std::size_t index = static_cast<std::size_t>(column);
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
    {
        AppendNull(index);
        return;
    }
    const ImpalaType& type = m_types[index];
    switch (type.Id())
    {
    case HS2::TTypeId::BOOLEAN_TYPE:
    case HS2::TTypeId::TINYINT_TYPE:
    case HS2::TTypeId::SMALLINT_TYPE:
    case HS2::TTypeId::INT_TYPE:
    case HS2::TTypeId::BIGINT_TYPE:
        AppendInteger(index, sqlite3_column_int64(statement, column));
        return;
    case HS2::TTypeId::FLOAT_TYPE:
    case HS2::TTypeId::DOUBLE_TYPE:
        AppendDouble(index, sqlite3_column_double(statement, column));
        return;
    case HS2::TTypeId::DECIMAL_TYPE:
        AppendString(index, DecimalText(statement, column, type.Scale()));
        return;
    default:
        break;
    }
    // Text before bytes again matters: the count must be that of the UTF-8 form which the first
    // call produces.
    const unsigned char* text = sqlite3_column_text(statement, column);
    std::string value(reinterpret_cast<const char*>(text),
                      static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    if (type.Id() == HS2::TTypeId::CHAR_TYPE)
    {
        // CHAR(n) values are blank-padded to n characters.
        const std::size_t length = CodePoints(value);
        const std::size_t wanted = static_cast<std::size_t>(type.Length());
        // Only short values change: "ab" in a CHAR(5) gains three blanks. A longer value is passed
        // on uncut.
        if (length < wanted)
        {
            value.append(wanted - length, ' ');
        }
    }
    AppendString(index, value);
}

void ResultSet::PutBigEndian(std::uint64_t value, int bytes)
{
    // Sends the highest of the wanted bytes first: 0x0102 in two bytes goes out as 01, then 02.
    // Higher bits are dropped, which is how a negative number cast to 64 bits still comes out
    // right in 2 or 4 bytes.
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    {
        PutByte(static_cast<std::uint8_t>(value >> shift));
    }
}

void ResultSet::PutFieldHeader(std::uint8_t type, std::int16_t id)
{
    PutByte(type);
    PutBigEndian(static_cast<std::uint16_t>(id), 2);
}

void ResultSet::BeginRow()
{
    // TRow { 1: list<TColumnValue> colVals }
    PutFieldHeader(TT::T_LIST, 1);
    PutByte(TT::T_STRUCT);
    // The list length is fixed before any value is written, so exactly one Append call per column
    // must follow, in column order.
    PutBigEndian(m_types.size(), 4);
}

void ResultSet::EndRow()
{
    // Closes the TRow. The offset is taken after this byte, so the stop belongs to its row.
    PutByte(TT::T_STOP);
    m_rowEnds.push_back(m_bytes.size());
}

void ResultSet::AppendNull(std::size_t column)
{
    // The type's member is set, its `value` is not.
    PutFieldHeader(TT::T_STRUCT, MemberOf(m_types[column].Id()).id);
    // The first stop closes the member struct and the second the TColumnValue around it. The other
    // Append methods end in the same pair.
    PutByte(TT::T_STOP);
    PutByte(TT::T_STOP);
}

void ResultSet::AppendInteger(std::size_t column, std::int64_t value)
{
    // The column's type, not the size of the value, decides the member and the width, which keeps
    // the bytes in step with the schema sent to the client.
    const Member member = MemberOf(m_types[column].Id());
    PutFieldHeader(TT::T_STRUCT, member.id);
    PutFieldHeader(member.valueType, 1);
    switch (member.valueType)
    {
    case TT::T_BOOL:
        PutByte(value != 0 ? 1 : 0);
        break;
    case TT::T_BYTE:
        PutByte(static_cast<std::uint8_t>(value));
        break;
    case TT::T_I16:
        PutBigEndian(static_cast<std::uint64_t>(value), 2);
        break;
    case TT::T_I32:
        PutBigEndian(static_cast<std::uint64_t>(value), 4);
        break;
    default:
        PutBigEndian(static_cast<std::uint64_t>(value), 8);
        break;
    }
    PutByte(TT::T_STOP);
    PutByte(TT::T_STOP);
}

void ResultSet::AppendDouble(std::size_t column, double value)
{
    std::uint64_t bits = 0;
    // Copies the bit pattern unchanged, since the binary protocol sends a double as its 64 bits in
    // big-endian order.
    std::memcpy(&bits, &value, sizeof bits);
    PutFieldHeader(TT::T_STRUCT, MemberOf(m_types[column].Id()).id);
    PutFieldHeader(TT::T_DOUBLE, 1);
    PutBigEndian(bits, 8);
    PutByte(TT::T_STOP);
    PutByte(TT::T_STOP);
}

void ResultSet::AppendString(std::size_t column, const std::string& value)
{
    PutFieldHeader(TT::T_STRUCT, MemberOf(m_types[column].Id()).id);
    PutFieldHeader(TT::T_STRING, 1);
    // The length prefix counts bytes, not characters, and no terminator follows.
    PutBigEndian(value.size(), 4);
    m_bytes += value;
    PutByte(TT::T_STOP);
    PutByte(TT::T_STOP);
}

void ResultSet::WriteRows(apache::thrift::protocol::TProtocol& out, std::size_t first,
                          std::size_t count) const
{
    out.writeListBegin(TT::T_STRUCT, static_cast<std::uint32_t>(count));
    // Also guards the index below: with first and count both 0, first + count - 1 would wrap
    // around. Otherwise first + count must not exceed the number of rows.
    if (count > 0)
    {
        // A row starts where the one before it ended. With row ends 40, 90 and 150, first 1 and
        // count 2 send the bytes from 40 up to 150.
        const std::size_t begin = first == 0 ? 0 : m_rowEnds[first - 1];
        const std::size_t end = m_rowEnds[first + count - 1];
        out.getTransport()->write(reinterpret_cast<const std::uint8_t*>(m_bytes.data()) + begin,
                                  static_cast<std::uint32_t>(end - begin));
    }
    out.writeListEnd();
}

} // namespace TestServer
} // namespace Orvex
