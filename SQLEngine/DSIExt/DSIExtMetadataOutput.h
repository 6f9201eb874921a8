#pragma once

#include "Support/TypedDataWrapper/SqlData.h"

#include <cstring>

namespace Orvex {
namespace SQLEngine {

// Writes the numeric and NULL cells of the catalog sources; numbers are written whole, in the
// width of the result column's holder.
class DSIExtMetadataOutput
{
public:
    // False: nothing of the value remains.
    template <typename T>
    static bool Number(T value, Support::SqlData* out)
    {
        std::memcpy(out->GetBuffer(), &value, sizeof(T));
        out->SetNull(false);
        return false;
    }

    static bool Null(Support::SqlData* out)
    {
        out->SetNull(true);
        return false;
    }
};

} // namespace SQLEngine
} // namespace Orvex
