#pragma once

namespace Orvex {
namespace Support {

class ConversionResult;
class SqlCData;
class SqlData;

// Converts an SQL value into an application buffer. Made for one pair of type descriptions, usable
// for any number of values of those types.
class ISqlToCConverter
{
public:
    virtual ~ISqlToCConverter() = default;

    // Writes the target's value, length and null flag; a NULL source gives a
    // NULL target. Null on success, else a heap result the caller owns.
    virtual ConversionResult* Convert(SqlData& source, SqlCData& target) = 0;
};

} // namespace Support
} // namespace Orvex
