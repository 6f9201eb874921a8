#pragma once

namespace Orvex {
namespace Support {

class ConversionResult;
class SqlCData;
class SqlData;

// Converts one SQL value into another. Made for one pair of type descriptions, usable
// for any number of values of those types.
class ISqlToSqlConverter
{
public:
    virtual ~ISqlToSqlConverter() = default;

    // Writes the target's value, length and null flag; a NULL source gives a
    // NULL target. Null on success, else a heap result the caller owns.
    virtual ConversionResult* Convert(SqlData& source, SqlData& target) = 0;
};

} // namespace Support
} // namespace Orvex
