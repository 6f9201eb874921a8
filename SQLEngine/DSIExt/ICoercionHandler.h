/*
 * Declares the hooks that let a data engine override how operations are typed. The arithmetic,
 * union and "other" operations come in pairs, one hook for the SQL type and one for the column
 * metadata, while comparison, IN and LIKE have a type hook only. Apart from the destructor the
 * hooks are pure virtual, so an implementation must answer each one, if only with null or an empty
 * body.
 */
#pragma once

#include <vector>

namespace Orvex {
namespace Support {
// Used here only through pointers and references, so a declaration is enough.
class SqlTypeMetadata;
}
namespace DSI {
struct DSIColumnMetadata;
}
namespace SQLEngine {

// Lets a data engine decide the result types of operations. A type operation returns a new
// description the caller takes over, or null to have the engine's own rule decide; a column
// operation may adjust the result the engine merged from the operands.
class ICoercionHandler
{
public:
    virtual ~ICoercionHandler() = default;

    // The operands are const and stay with the caller, so even an answer equal to one of them has
    // to be a fresh object. Column sizes travel separately from the types.
    virtual Support::SqlTypeMetadata* CoerceComparisonType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    // One answer covers the left operand and the whole list, so the list comes as vectors instead
    // of one call per entry.
    virtual Support::SqlTypeMetadata* CoerceInType(const Support::SqlTypeMetadata& left,
        const std::vector<Support::SqlTypeMetadata*>& listTypes, unsigned int leftColumnSize,
        const std::vector<unsigned int>& listColumnSizes) = 0;

    virtual Support::SqlTypeMetadata* CoerceLikeType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    virtual Support::SqlTypeMetadata* CoerceDivideType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    // There is no return value: changes go straight into result, and leaving it untouched keeps
    // the merged description.
    virtual void CoerceDivideColumnMetadata(
        const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result) = 0;

    virtual Support::SqlTypeMetadata* CoerceMinusType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    virtual void CoerceMinusColumnMetadata(
        const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result) = 0;

    virtual Support::SqlTypeMetadata* CoerceMultiplyType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    virtual void CoerceMultiplyColumnMetadata(
        const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result) = 0;

    virtual Support::SqlTypeMetadata* CoercePlusType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    virtual void CoercePlusColumnMetadata(
        const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result) = 0;

    virtual Support::SqlTypeMetadata* CoerceUnionType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    virtual void CoerceUnionColumnMetadata(
        const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result) = 0;

    // No parameter names the operation, so one rule has to fit whatever is routed here.
    virtual Support::SqlTypeMetadata* CoerceOtherType(const Support::SqlTypeMetadata& left,
        const Support::SqlTypeMetadata& right, unsigned int leftColumnSize, unsigned int rightColumnSize) = 0;

    virtual void CoerceOtherColumnMetadata(
        const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result) = 0;
};

} // namespace SQLEngine
} // namespace Orvex
