#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"

namespace Orvex {
namespace SQLEngine {

Support::SqlTypeMetadata*
DSIExtCoercionHandler::CoerceComparisonType(const Support::SqlTypeMetadata& /*left*/,
                                            const Support::SqlTypeMetadata& /*right*/,
                                            unsigned int /*leftColumnSize*/, unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceInType(
    const Support::SqlTypeMetadata& /*left*/, const std::vector<Support::SqlTypeMetadata*>& /*listTypes*/,
    unsigned int /*leftColumnSize*/, const std::vector<unsigned int>& /*listColumnSizes*/)
{
    return nullptr;
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceLikeType(const Support::SqlTypeMetadata& /*left*/,
                                                                const Support::SqlTypeMetadata& /*right*/,
                                                                unsigned int /*leftColumnSize*/,
                                                                unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceDivideType(const Support::SqlTypeMetadata& /*left*/,
                                                                  const Support::SqlTypeMetadata& /*right*/,
                                                                  unsigned int /*leftColumnSize*/,
                                                                  unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceDivideColumnMetadata(const DSI::DSIColumnMetadata& /*left*/,
                                                       const DSI::DSIColumnMetadata& /*right*/,
                                                       DSI::DSIColumnMetadata& /*result*/)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceMinusType(const Support::SqlTypeMetadata& /*left*/,
                                                                 const Support::SqlTypeMetadata& /*right*/,
                                                                 unsigned int /*leftColumnSize*/,
                                                                 unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceMinusColumnMetadata(const DSI::DSIColumnMetadata& /*left*/,
                                                      const DSI::DSIColumnMetadata& /*right*/,
                                                      DSI::DSIColumnMetadata& /*result*/)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceMultiplyType(const Support::SqlTypeMetadata& /*left*/,
                                                                    const Support::SqlTypeMetadata& /*right*/,
                                                                    unsigned int /*leftColumnSize*/,
                                                                    unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceMultiplyColumnMetadata(const DSI::DSIColumnMetadata& /*left*/,
                                                         const DSI::DSIColumnMetadata& /*right*/,
                                                         DSI::DSIColumnMetadata& /*result*/)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoercePlusType(const Support::SqlTypeMetadata& /*left*/,
                                                                const Support::SqlTypeMetadata& /*right*/,
                                                                unsigned int /*leftColumnSize*/,
                                                                unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoercePlusColumnMetadata(const DSI::DSIColumnMetadata& /*left*/,
                                                     const DSI::DSIColumnMetadata& /*right*/,
                                                     DSI::DSIColumnMetadata& /*result*/)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceUnionType(const Support::SqlTypeMetadata& /*left*/,
                                                                 const Support::SqlTypeMetadata& /*right*/,
                                                                 unsigned int /*leftColumnSize*/,
                                                                 unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceUnionColumnMetadata(const DSI::DSIColumnMetadata& /*left*/,
                                                      const DSI::DSIColumnMetadata& /*right*/,
                                                      DSI::DSIColumnMetadata& /*result*/)
{
}

Support::SqlTypeMetadata* DSIExtCoercionHandler::CoerceOtherType(const Support::SqlTypeMetadata& /*left*/,
                                                                 const Support::SqlTypeMetadata& /*right*/,
                                                                 unsigned int /*leftColumnSize*/,
                                                                 unsigned int /*rightColumnSize*/)
{
    return nullptr;
}

void DSIExtCoercionHandler::CoerceOtherColumnMetadata(const DSI::DSIColumnMetadata& /*left*/,
                                                      const DSI::DSIColumnMetadata& /*right*/,
                                                      DSI::DSIColumnMetadata& /*result*/)
{
}

} // namespace SQLEngine
} // namespace Orvex
