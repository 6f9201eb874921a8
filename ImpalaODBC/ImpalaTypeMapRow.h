#pragma once

namespace Orvex {
namespace ImpalaODBC {

// A type name and the SQL type code it maps to, or the reverse.
struct ImpalaTypeNameRow
{
    const char* name;
    short sqlType;
};

// An ODBC SQL type name and the Impala type name it maps to.
struct ImpalaTypeNamePair
{
    const char* from;
    const char* to;
};

} // namespace ImpalaODBC
} // namespace Orvex
