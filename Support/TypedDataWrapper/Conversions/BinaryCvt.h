#pragma once

#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// SQL binary data as upper-case hexadecimal text, two digits per byte, in
// one-byte text (`char*`) or in the code units of the target (`wchar_t*`).
// Text that does not fit is cut at a whole byte with "StrRightTrunc".
template <typename T> class BinaryCvt : public ISqlToCConverter, public ISqlToSqlConverter
{
    static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value, "narrow or wide text");

public:
    BinaryCvt() {}
    ~BinaryCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class BinaryCvt<char*>;
extern template class BinaryCvt<wchar_t*>;

} // namespace Support
} // namespace Orvex
