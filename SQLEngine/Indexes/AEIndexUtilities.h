#pragma once

#include "Support/AutoVector.h"

#include <vector>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AEBooleanExpr;
class AEIndexablePredicate;
class AERelationalExpr;

// Turns the conditions pushed down to a relation into the predicates an index on it can serve.
class AEIndexUtilities
{
public:
    // Appends, in order: equality, null and paired range predicates as their conditions complete
    // them, then the ranges open above, then those open below, each by column number.
    static void ExtractIndexablePredicates(AERelationalExpr* relation, const std::vector<AEBooleanExpr*>& conditions,
        Support::AutoVector<AEIndexablePredicate>& predicates);

    // Whether a value of valueType can seek an index on a column of columnType.
    static bool IsSupportedConversionForIndexing(
        Support::SqlTypeMetadata& valueType, Support::SqlTypeMetadata& columnType);
};

} // namespace SQLEngine
} // namespace Orvex
