/*
 * Routes an arithmetic lookup code to the matching operation of a coercion handler, once for the
 * result type and once for the column metadata. Both functions accept the same four codes and pass
 * their arguments on unchanged, so the handler alone decides the outcome.
 */
#include "SQLEngine/AETree/Value/DSIICoercion.h"

#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "SQLEngine/SEErrorPlace.h"

namespace Orvex {
namespace SQLEngine {

namespace {
constexpr const char* SOURCE_PATH = "AETree/Value/DSIICoercion";
}

// Operand order is kept, which matters for minus and divide. A null from the handler is returned
// as it is, and any other code ends in the invalid-argument error.
Support::SqlTypeMetadata* DSIICoerceType(ICoercionHandler* handler, const Support::SqlTypeMetadata& left,
    const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize,
    AELookupTableCode code)
{
    switch (code)
    {
        case AE_LUT_PLUS: return handler->CoercePlusType(left, right, leftColumnSize, rightColumnSize);
        case AE_LUT_MINUS: return handler->CoerceMinusType(left, right, leftColumnSize, rightColumnSize);
        case AE_LUT_DIVIDE: return handler->CoerceDivideType(left, right, leftColumnSize, rightColumnSize);
        case AE_LUT_MULTIPLY: return handler->CoerceMultiplyType(left, right, leftColumnSize, rightColumnSize);
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

// The answer comes back only through `result`; a handler that writes nothing leaves the caller's
// contents in place.
void DSIICoerceColumnMetadata(ICoercionHandler* handler, const DSI::DSIColumnMetadata& left,
    const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result, AELookupTableCode code)
{
    switch (code)
    {
        case AE_LUT_PLUS: handler->CoercePlusColumnMetadata(left, right, result); break;
        case AE_LUT_MINUS: handler->CoerceMinusColumnMetadata(left, right, result); break;
        case AE_LUT_DIVIDE: handler->CoerceDivideColumnMetadata(left, right, result); break;
        case AE_LUT_MULTIPLY: handler->CoerceMultiplyColumnMetadata(left, right, result); break;
        default: SE_THROW_INVALID_ARG(SOURCE_PATH);
    }
}

} // namespace SQLEngine
} // namespace Orvex
