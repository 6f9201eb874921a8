#pragma once

#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"

namespace Orvex {
namespace Support {

// Fills C type descriptions with the defaults of an ODBC C type code.
class SqlCTypeMetadataInitializer
{
public:
    // Writes the defaults of `cType`; with `typeChanged` also the C type, the
    // cleared flags, requires-precision and the encoding. Throws
    // InvalidArgumentException for an unknown C type.
    static void SetupNewSqlCTypeMetadata(short cType, SqlCTypeMetadata& metadata, bool typeChanged);

    // Re-applies the defaults, keeping what the application set where the
    // type keeps it.
    static void ResetTypeDefaults(short cType, SqlCTypeMetadata& metadata);

    static void SetupIntervalMetadata(SqlCTypeMetadata& metadata);

    // Besides precision and scale 6, sets the driver manager's encoding even
    // when the type did not change.
    static void SetupIntervalSecondsMetadata(SqlCTypeMetadata& metadata);

    SqlCTypeMetadataInitializer() = delete;
};

} // namespace Support
} // namespace Orvex

