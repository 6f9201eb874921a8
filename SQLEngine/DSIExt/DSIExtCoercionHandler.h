#pragma once

#include "SQLEngine/DSIExt/ICoercionHandler.h"

namespace Orvex {
namespace SQLEngine {

// The handler in force when a data source brings none: it never answers, so the engine's rules decide.
class DSIExtCoercionHandler : public ICoercionHandler
{
public:
    Support::SqlTypeMetadata* CoerceComparisonType(const Support::SqlTypeMetadata& left,
                                                   const Support::SqlTypeMetadata& right,
                                                   unsigned int leftColumnSize,
                                                   unsigned int rightColumnSize) override;
    Support::SqlTypeMetadata* CoerceInType(const Support::SqlTypeMetadata& left,
                                           const std::vector<Support::SqlTypeMetadata*>& listTypes,
                                           unsigned int leftColumnSize,
                                           const std::vector<unsigned int>& listColumnSizes) override;
    Support::SqlTypeMetadata* CoerceLikeType(const Support::SqlTypeMetadata& left,
                                             const Support::SqlTypeMetadata& right,
                                             unsigned int leftColumnSize,
                                             unsigned int rightColumnSize) override;
    Support::SqlTypeMetadata* CoerceDivideType(const Support::SqlTypeMetadata& left,
                                               const Support::SqlTypeMetadata& right,
                                               unsigned int leftColumnSize,
                                               unsigned int rightColumnSize) override;
    void CoerceDivideColumnMetadata(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                    DSI::DSIColumnMetadata& result) override;
    Support::SqlTypeMetadata* CoerceMinusType(const Support::SqlTypeMetadata& left,
                                              const Support::SqlTypeMetadata& right,
                                              unsigned int leftColumnSize,
                                              unsigned int rightColumnSize) override;
    void CoerceMinusColumnMetadata(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                   DSI::DSIColumnMetadata& result) override;
    Support::SqlTypeMetadata* CoerceMultiplyType(const Support::SqlTypeMetadata& left,
                                                 const Support::SqlTypeMetadata& right,
                                                 unsigned int leftColumnSize,
                                                 unsigned int rightColumnSize) override;
    void CoerceMultiplyColumnMetadata(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                      DSI::DSIColumnMetadata& result) override;
    Support::SqlTypeMetadata* CoercePlusType(const Support::SqlTypeMetadata& left,
                                             const Support::SqlTypeMetadata& right,
                                             unsigned int leftColumnSize,
                                             unsigned int rightColumnSize) override;
    void CoercePlusColumnMetadata(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                  DSI::DSIColumnMetadata& result) override;
    Support::SqlTypeMetadata* CoerceUnionType(const Support::SqlTypeMetadata& left,
                                              const Support::SqlTypeMetadata& right,
                                              unsigned int leftColumnSize,
                                              unsigned int rightColumnSize) override;
    void CoerceUnionColumnMetadata(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                   DSI::DSIColumnMetadata& result) override;
    Support::SqlTypeMetadata* CoerceOtherType(const Support::SqlTypeMetadata& left,
                                              const Support::SqlTypeMetadata& right,
                                              unsigned int leftColumnSize,
                                              unsigned int rightColumnSize) override;
    void CoerceOtherColumnMetadata(const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right,
                                   DSI::DSIColumnMetadata& result) override;
};

} // namespace SQLEngine
} // namespace Orvex
