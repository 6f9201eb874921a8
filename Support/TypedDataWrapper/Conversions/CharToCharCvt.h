#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// Text re-encoded from the source's encoding into the target's. An SQL
// target is sized for the worst case; an application buffer takes what
// fits, whole characters only, with "StrRightTrunc". No NUL is written.
template <typename T>
class CharToCharCvt : public ISqlToCConverter, public ISqlToSqlConverter, public ICToSqlConverter
{
    static_assert(std::is_same<T, unsigned char*>::value, "bytes of text");

public:
    CharToCharCvt() {}
    ~CharToCharCvt() override {}

    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
};

extern template class CharToCharCvt<unsigned char*>;

} // namespace Support
} // namespace Orvex
