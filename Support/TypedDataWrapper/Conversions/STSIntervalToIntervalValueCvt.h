/*
 * Converts one SQL interval type into another by unpacking the source and leaving the rest to
 * SqlIntervalFold. Convert handles a NULL source itself, then passes on the whole fields,
 * fraction, source precision and sign. The result of Store is returned unchanged.
 */
#pragma once

#include "Support/TypedDataWrapper/Conversions/IntervalConverterMembers.h"
#include "Support/TypedDataWrapper/Conversions/SqlIntervalFold.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

namespace Orvex {
namespace Support {

// What the SQL-interval-to-SQL-interval families share: a value of the SQL
// interval type S into the SQL interval type K of the same family.
template <TDWType S, TDWType K>
class STSIntervalToIntervalValueCvt : public ISqlToSqlConverter
{
    using V = typename SqlIntervalValueType<S>::Type;
    using Ops = TDWIntervalOps<V>;
    static constexpr IntervalField SOURCE_LEADING = SqlIntervalKindOf(S).m_leading;

    static_assert(IsIntervalMember(STS_INTERVAL_MEMBERS, S, K), "a pair the converter serves");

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
            // Ops counts from the source's leading field, so the offset moves each value to its
            // own slot; the other slots stay zero.
            fields[SOURCE_LEADING + i] = Ops::Field(value, i);
        }
        std::uint64_t fraction = 0;
        if constexpr (Ops::HAS_FRACTION)
        {
            fraction = Ops::Field(value, Ops::ALL - 1);
        }
        // HAS_FRACTION goes along because a fraction of 0 alone would not show whether the source
        // type has one.
        return SqlIntervalFold::Store<K>(
            fields, SOURCE_LEADING, Ops::HAS_FRACTION, fraction, source.GetMetadata()->GetPrecision(), Ops::Sign(value),
            target);
    }
};

} // namespace Support
} // namespace Orvex
