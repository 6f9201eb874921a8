#pragma once

namespace Orvex {
namespace Support {
class SqlTypeMetadata;
}
namespace SQLEngine {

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

    ETMaterializerUtils() = delete;
};

} // namespace SQLEngine
} // namespace Orvex
