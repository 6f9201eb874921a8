#pragma once

#include "Support/orvex_wstring.h"

#include <cstdint>
#include <functional>

namespace Orvex {
namespace SQLEngine {

class DSIExtSqlDataEngine;

// Reads the engine's own answer to SQLGetTypeInfo for every type, as the catalog sources that
// report type names need it.
class DSIExtTypeNameReader
{
public:
    using RowHandler =
        std::function<void(std::int16_t dataType, std::uint16_t userDataType, const Support::orvex_wstring& name)>;

    // Calls the handler once per row, in the sorted order of the result.
    static void Read(DSIExtSqlDataEngine& engine, const RowHandler& onRow);
};

} // namespace SQLEngine
} // namespace Orvex
