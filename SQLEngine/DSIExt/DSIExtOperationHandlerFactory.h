#pragma once

namespace Orvex {
namespace SQLEngine {

// Makes the handlers through which a data engine takes over filters, joins and aggregations.
// A data engine without pass-down has none.
class DSIExtOperationHandlerFactory
{
public:
    virtual ~DSIExtOperationHandlerFactory() = default;

protected:
    DSIExtOperationHandlerFactory() = default;

    DSIExtOperationHandlerFactory(const DSIExtOperationHandlerFactory&) = delete;
    DSIExtOperationHandlerFactory& operator=(const DSIExtOperationHandlerFactory&) = delete;
};

} // namespace SQLEngine
} // namespace Orvex
