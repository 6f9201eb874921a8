#pragma once

#include "Support/TypedDataWrapper/Conversions/CIntervalFolder.h"
#include "Support/TypedDataWrapper/Conversions/CMultiFieldIntervalFoldTable.h"
#include "Support/TypedDataWrapper/Conversions/CSingleFieldIntervalFoldTable.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex {
namespace Support {

// An application's interval structure of C type C, read as SourceKind, into
// the SQL interval type K by the pair's cell of its fold table. A
// multi-field structure is checked first, as for its text: its fields
// against their ranges and its fraction against one second at the source's
// seconds precision, and nothing is written when it fails. A single-field
// one is not: the target's leading precision bounds its value.
template <class SourceKind, TDWType C, TDWType K>
class CIntervalFoldCvt : public ICToSqlConverter
{
    static constexpr bool IS_MULTI_FIELD = 1 < SourceKind::WHOLE;

    static constexpr const CIntervalFoldCell& Cell()
    {
        if constexpr (IS_MULTI_FIELD)
        {
            constexpr std::size_t INDEX = CIntervalFolder::IndexOf(C_MULTI_FIELD_INTERVAL_FOLD_TABLE, C, K);
            static_assert(INDEX < C_MULTI_FIELD_INTERVAL_FOLD_TABLE_SIZE, "a cell of the pair");
            return C_MULTI_FIELD_INTERVAL_FOLD_TABLE[INDEX];
        }
        else
        {
            constexpr std::size_t INDEX = CIntervalFolder::IndexOf(C_SINGLE_FIELD_INTERVAL_FOLD_TABLE, C, K);
            static_assert(INDEX < C_SINGLE_FIELD_INTERVAL_FOLD_TABLE_SIZE, "a fold rule of the pair");
            return C_SINGLE_FIELD_INTERVAL_FOLD_TABLE[INDEX];
        }
    }

public:
    ConversionResult* Convert(SqlCData& in_source, SqlData& out_target) override
    {
        if (ConvertNull(in_source, out_target))
        {
            return nullptr;
        }
        const SQL_INTERVAL_STRUCT interval = ReadValue<SQL_INTERVAL_STRUCT>(in_source);
        const short precision = SourceKind::HAS_FRACTION ? in_source.GetMetadata().GetPrecision() : 0;
        if constexpr (IS_MULTI_FIELD)
        {
            unsigned int fields[SourceKind::COUNT];
            SourceKind::Read(interval, fields);
            if (!SourceKind::Ops::Validate(fields) ||
                (SourceKind::HAS_FRACTION &&
                 (!FractionPrecision::IsValid(precision) ||
                  fields[SourceKind::COUNT - 1] >= orvex_pow10(static_cast<unsigned int>(precision)))))
            {
                return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(TCOS_NOT_STATED);
            }
        }
        return CIntervalFolder::Fold<SourceKind, K>(Cell(), interval, precision, out_target);
    }
};

} // namespace Support
} // namespace Orvex
