#pragma once

namespace Orvex {
namespace SQLEngine {

// How OpenTable is asked to open a table.
enum DSIExtTableOpenType
{
    DSIEXT_TABLE_OPEN_READ = 0,
    DSIEXT_TABLE_OPEN_UPDATE = 1
};

} // namespace SQLEngine
} // namespace Orvex
