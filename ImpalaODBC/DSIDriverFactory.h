#pragma once

namespace Orvex {
namespace DSI {

class IDriver;

// The one function the data source supplies to the ODBC layer: records the product
// information, names the configuration file and returns a new driver (owned by the
// caller). instanceId receives the process id.
IDriver* DSIDriverFactory(unsigned int& instanceId);

} // namespace DSI
} // namespace Orvex
