#pragma once

#include "Support/TypedDataWrapper/Conversions/SqlIntervalFold.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex {
namespace Support {

// What the SQL-interval-to-SQL-interval families share: an SQL value of type
// V, whose first field is SOURCE_LEADING, into the SQL interval type K of the
// same family.
template <class V, IntervalField SOURCE_LEADING, TDWType K>
class STSIntervalToIntervalValueCvt : public ISqlToSqlConverter
{
    using Ops = TDWIntervalOps<V>;

    static_assert((SOURCE_LEADING <= IF_MONTH) == (SqlIntervalKindOf(K).m_leading <= IF_MONTH), "one family");

public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (ConvertNull(source, target))
        {
            return nullptr;
        }
        const V& value = *static_cast<const V*>(source.GetBuffer());
        IntervalFieldFold::SourceFields fields = {};
        for (unsigned i = 0; i < Ops::WHOLE; ++i)
        {
            fields[SOURCE_LEADING + i] = Ops::Field(value, i);
        }
        std::uint64_t fraction = 0;
        if constexpr (Ops::HAS_FRACTION)
        {
            fraction = Ops::Field(value, Ops::ALL - 1);
        }
        return SqlIntervalFold::Store<K>(
            fields, SOURCE_LEADING, Ops::HAS_FRACTION, fraction, source.GetMetadata()->GetPrecision(), Ops::Sign(value),
            target);
    }
};

} // namespace Support
} // namespace Orvex
