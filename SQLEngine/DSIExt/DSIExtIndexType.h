#pragma once

#include <sqlext.h>

namespace Orvex {
namespace SQLEngine {

// The kind of an index, numbered as the statistics catalog's TYPE column reports it.
enum DSIExtIndexType
{
    INDEX_CLUSTERED = SQL_INDEX_CLUSTERED,
    INDEX_HASHED = SQL_INDEX_HASHED,
    INDEX_OTHER = SQL_INDEX_OTHER
};

} // namespace SQLEngine
} // namespace Orvex
