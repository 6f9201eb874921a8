/*
 * Supplies the neutral answer for every coercion operation: type operations return null and
 * column-metadata operations have empty bodies. No argument is read and no state is kept, so the
 * answers do not depend on the operands or on call order.
 */
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

namespace Orvex {
namespace SQLEngine {

// Null stands for "no answer", not for a failure; nothing is allocated, so the caller has nothing
// to release.
Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceComparisonType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

// Neither the list of types nor the list of sizes is looked at, so empty lists get the same null.
Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceInType(const Support::SqlTypeMetadata&, const std::vector<Support::SqlTypeMetadata*>&, unsigned int, const std::vector<unsigned int>&)
{
    return nullptr;
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceLikeType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

// DSIICoerceType hands this null on to its own caller when the code is divide.
Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceDivideType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

// Leaves the third argument exactly as the caller filled it, so it must already hold usable values
// before the call.
void DSIExtCoercionHandler::CoerceDivideColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceMinusType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceMinusColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceMultiplyType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceMultiplyColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&)
{
}

// Both operands and their sizes are ignored, so swapping left and right changes nothing.
Support::SqlTypeMetadata* DSIExtCoercionHandler::CoercePlusType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoercePlusColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&)
{
}

// Paired with the empty metadata operation below: an override of one alone leaves the other still
// giving no answer.
Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceUnionType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceUnionColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceOtherType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int)
{
    return nullptr;
}

// Writes nothing, like the other metadata operations, so whatever the result held before stays.
void DSIExtCoercionHandler::CoerceOtherColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&)
{
}

} // namespace SQLEngine
} // namespace Orvex
