#pragma once

#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"

#include <type_traits>

namespace Orvex
{
namespace Support
{

// A GUID as its 36-character canonical text in upper case, in one-byte text
// or in the code units of the target. A target too short for the text and
// its NUL is out of range; the text is never cut.
template <typename T>
class GuidToCharCvt : public ICToSqlConverter, public ISqlToCConverter, public ISqlToSqlConverter
{
    static_assert(std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value, "narrow or wide text");

public:
    GuidToCharCvt() {}
    ~GuidToCharCvt() override {}

    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
    ConversionResult* Convert(SqlData& source, SqlCData& target) override;
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class GuidToCharCvt<char*>;
extern template class GuidToCharCvt<wchar_t*>;

} // namespace Support
} // namespace Orvex
