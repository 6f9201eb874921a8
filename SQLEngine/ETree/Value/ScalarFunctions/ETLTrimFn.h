#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

#include <cstddef>

namespace Orvex {
namespace SQLEngine {

// LTRIM(s): s without its leading blanks. The byte-string instance removes the six blank bytes (TAB, LF, VT, FF, CR,
// SPACE) and delivers the trimmed value in the pieces the request asks for; the wide instance
// removes SPACE and TAB only and delivers the whole value.
template <typename StringT>
class ETLTrimFn : public ETUnaryFnT<unsigned char>
{
public:
    using ETUnaryFnT<unsigned char>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLTrimFn"); }

    // Byte-string instance: true while part of the trimmed value remains after the piece.
    bool RetrieveData(ETDataRequest& request) override
    {
        if (RetrieveArgumentsOrNull(request))
        {
            return false;
        }
        return Trim(static_cast<StringT*>(nullptr), request);
    }

private:
    using Bytes = ETStringFnTraits<std::string>;

    bool Trim(std::string*, ETDataRequest& request)
    {
        Support::SqlData& argument = GetArgData(0);
        const std::size_t length = argument.GetLength();
        const unsigned char* bytes =
            (0 == length) ? nullptr : static_cast<const unsigned char*>(argument.GetBuffer());
        std::size_t first = 0;
        while ((first < length) && Bytes::IsBlank(bytes[first]))
        {
            ++first;
        }
        return Bytes::WritePiece(bytes + first, length - first, request);
    }

    bool Trim(Support::orvex_wstring*, ETDataRequest& request)
    {
        ETStringFnTraits<Support::orvex_wstring>::WriteMapped(GetArgData(0), &Support::orvex_wstring::LTrim, request);
        return false;
    }
};

extern template class ETLTrimFn<std::string>;
extern template class ETLTrimFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
