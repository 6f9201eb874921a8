#pragma once

#include "SQLEngine/DSIExt/ICollator.h"
#include "SQLEngine/SEAggrFunctionID.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"

#include <cstdint>
#include <utility>

namespace Orvex {
namespace SQLEngine {

// Tells whether a new character value orders beyond the kept one under the column's collator:
// after it for MAX, before it for MIN. A value the collator finds equal is not beyond.
template <bool IsMax>
class ETExtremeCharFunctorT
{
public:
    static constexpr SEAggrFunctionID AGGREGATION_TYPE = IsMax ? SE_FUNCT_MAX : SE_FUNCT_MIN;

    void SetCollator(Support::SharedPtr<ICollator> collator) { m_collator = std::move(collator); }

    bool operator()(const std::uint8_t* kept, std::uint32_t keptLength, Support::SqlData* value) const
    {
        const int order = m_collator->Compare(
            static_cast<const unsigned char*>(value->GetBuffer()), value->GetLength(), kept, keptLength);
        return IsMax ? (order > 0) : (order < 0);
    }

private:
    Support::SharedPtr<ICollator> m_collator;
};

using ETMaxCharFunctor = ETExtremeCharFunctorT<true>;
using ETMinCharFunctor = ETExtremeCharFunctorT<false>;

} // namespace SQLEngine
} // namespace Orvex
