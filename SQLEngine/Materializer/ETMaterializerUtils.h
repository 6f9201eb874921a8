#pragma once

#include <cstdint>

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

class AENode;
class AERelationalExpr;
class ETRelationalExpr;

// Type decisions the materializer and the nodes it builds share.
class ETMaterializerUtils
{
public:
    // Whether the two describe the same type for the engine, so that no conversion is needed
    // between them: same user type and SQL type; then character types of user type 0 by
    // encoding alone, character and binary types by length, exact numerics by precision and
    // scale, intervals by leading precision and precision, all others by length, precision,
    // scale and signedness.
    static bool IsMetadataEqual(const Support::SqlTypeMetadata& a, const Support::SqlTypeMetadata& b);

    // Finds the relation materialized as `target` inside joins, cross joins and selections below
    // `node`, adding to `offset` the column counts of the join operands left of it. False when
    // it is not there.
    static bool GetColumnOffset(AENode* node, ETRelationalExpr* target, std::uint16_t& offset);

    // Re-points every column reference below `node` (the `stop` subtree left out) that reads a
    // relation materialized strictly below `relation` at `target`, the execution node over
    // `relation`, shifting its column number to its place among `target`'s columns.
    static void UpdateColumnReferences(AENode* node, AENode* stop, AERelationalExpr* relation,
        ETRelationalExpr* target);

    ETMaterializerUtils() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
