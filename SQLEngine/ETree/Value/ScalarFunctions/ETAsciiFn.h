#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// ASCII(s) as int32, NULL for the empty string: the byte-string instance gives the first byte
// (0 to 255); the wide instance the first code point, or 63 ('?') above 255.
template <typename StringT>
class ETAsciiFn : public ETUnaryFnT<unsigned char>
{
public:
    using ETUnaryFnT<unsigned char>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETAsciiFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        if (0 == GetArgData(0).GetLength())
        {
            request.GetSqlData()->SetNull(true);
            return false;
        }
        *static_cast<std::int32_t*>(request.GetSqlData()->GetBuffer()) =
            FirstCode(ETStringFnTraits<StringT>::Read(GetArgData(0)));
        return false;
    }

private:
    static constexpr std::int32_t QUESTION_MARK = 63;

    static std::int32_t FirstCode(const std::string& bytes) { return static_cast<unsigned char>(bytes[0]); }

    // A surrogate pair gives its combined code point; bytes that decode to nothing give U+FFFF.
    static std::int32_t FirstCode(const Support::orvex_wstring& text)
    {
        const UChar32 code = text.CharAt(0);
        return (code <= 255) ? static_cast<std::int32_t>(code) : QUESTION_MARK;
    }
};

extern template class ETAsciiFn<std::string>;
extern template class ETAsciiFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
