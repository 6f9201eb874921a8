#pragma once

namespace Orvex {
namespace Support {

class ConversionResult;
class SqlCData;
class SqlData;

// Converts an application buffer into an SQL value. Made for one pair of type descriptions, usable
// for any number of values of those types.
class ICToSqlConverter
{
public:
    virtual ~ICToSqlConverter() = default;

    // Writes the target's value, length and null flag; a NULL source gives a
    // NULL target. Null on success, else a heap result the caller owns.
    virtual ConversionResult* Convert(SqlCData& source, SqlData& target) = 0;
};

} // namespace Support
} // namespace Orvex
