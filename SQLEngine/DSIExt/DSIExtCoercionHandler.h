/*
 * Declares a concrete coercion handler that overrides each operation with a version giving no
 * answer. Divide, minus, multiply, plus, union and other come as a pair, one operation for the
 * type and one for the column metadata; comparison, IN and LIKE have a type operation only.
 */
#pragma once

#include "SQLEngine/DSIExt/ICoercionHandler.h"

namespace Orvex {
namespace SQLEngine {

// The engine's own coercion: it never answers, so the engine's rules decide every type and
// the merged column metadata stays as it is.
class DSIExtCoercionHandler : public ICoercionHandler
{
public:
    DSIExtCoercionHandler() = default;
    ~DSIExtCoercionHandler() override = default;

    // The two sizes follow the two types in the same left, right order.
    Support::SqlTypeMetadata* CoerceComparisonType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    // Takes one left type and size, then a vector of types and a vector of sizes in place of a
    // single right operand.
    Support::SqlTypeMetadata* CoerceInType(const Support::SqlTypeMetadata&, const std::vector<Support::SqlTypeMetadata*>&, unsigned int, const std::vector<unsigned int>&) override;
    Support::SqlTypeMetadata* CoerceLikeType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    // An override that does answer returns a new type, which passes to the caller of
    // DSIICoerceType.
    Support::SqlTypeMetadata* CoerceDivideType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    // The first two descriptions are read-only inputs; the third is the one an override would
    // change.
    void CoerceDivideColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) override;
    Support::SqlTypeMetadata* CoerceMinusType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    void CoerceMinusColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) override;
    Support::SqlTypeMetadata* CoerceMultiplyType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    void CoerceMultiplyColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) override;
    // Reached through DSIICoerceType for the plus code, as minus, multiply and divide are for
    // theirs.
    Support::SqlTypeMetadata* CoercePlusType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    void CoercePlusColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) override;
    // Not among the four arithmetic codes that DSIICoerceType dispatches, so callers need another
    // route to it.
    Support::SqlTypeMetadata* CoerceUnionType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    void CoerceUnionColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) override;
    Support::SqlTypeMetadata* CoerceOtherType(const Support::SqlTypeMetadata&, const Support::SqlTypeMetadata&, unsigned int, unsigned int) override;
    void CoerceOtherColumnMetadata(const DSI::DSIColumnMetadata&, const DSI::DSIColumnMetadata&, DSI::DSIColumnMetadata&) override;
};

} // namespace SQLEngine
} // namespace Orvex
