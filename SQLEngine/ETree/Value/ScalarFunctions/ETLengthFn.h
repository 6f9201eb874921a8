#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// LENGTH(s) as int32, trailing blanks not counted: the byte-string instance counts bytes and
// leaves out trailing SPACE bytes only; the wide instance counts UTF-16 code units and leaves out
// trailing SPACE and TAB.
template <typename StringT>
class ETLengthFn : public ETUnaryFnT<unsigned char>
{
public:
    using ETUnaryFnT<unsigned char>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLengthFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!RetrieveArgumentsOrNull(request))
        {
            *static_cast<std::int32_t*>(request.GetSqlData()->GetBuffer()) =
                Length(ETStringFnTraits<StringT>::Read(GetArgData(0)));
        }
        return false;
    }

private:
    static std::int32_t Length(const std::string& bytes)
    {
        const std::string::size_type last = bytes.find_last_not_of(' ');
        return (std::string::npos == last) ? 0 : static_cast<std::int32_t>(last + 1);
    }

    static std::int32_t Length(Support::orvex_wstring text) { return text.RTrim().GetLength(); }
};

extern template class ETLengthFn<std::string>;
extern template class ETLengthFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
