#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// The option DropTable is given, by number; what a value means is the data engine's business.
// DROP TABLE always passes 2.
enum DSIExtTableDropOption : std::int32_t {};

} // namespace SQLEngine
} // namespace Orvex
