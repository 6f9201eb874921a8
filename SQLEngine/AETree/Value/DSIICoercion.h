#pragma once

#include "SQLEngine/AETree/AELookupTableCode.h"

namespace Orvex {
namespace DSI {
struct DSIColumnMetadata;
}
namespace Support {
class SqlTypeMetadata;
}

namespace SQLEngine {

class ICoercionHandler;

// The handler's type operation for an arithmetic lookup code (0 to 3); a new type the caller owns, or null.
Support::SqlTypeMetadata* DSIICoerceType(ICoercionHandler* handler, const Support::SqlTypeMetadata& left,
    const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize,
    AELookupTableCode code);

// The handler's column-metadata operation for an arithmetic lookup code (0 to 3).
void DSIICoerceColumnMetadata(ICoercionHandler* handler, const DSI::DSIColumnMetadata& left,
    const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result, AELookupTableCode code);

} // namespace SQLEngine
} // namespace Orvex
