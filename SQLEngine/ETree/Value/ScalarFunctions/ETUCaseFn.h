#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

namespace Orvex {
namespace SQLEngine {

// UCASE and UPPER: full Unicode case mapping in the default locale, so the length may
// change. Both instances go through Unicode; they differ only in the types they are made for.
template <typename StringT>
class ETUCaseFn : public ETUnaryFnT<unsigned char>
{
public:
    using ETUnaryFnT<unsigned char>::ETUnaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETUCaseFn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!RetrieveArgumentsOrNull(request))
        {
            ETStringFnTraits<Support::orvex_wstring>::WriteMapped(
                GetArgData(0), &Support::orvex_wstring::ToUpper, request);
        }
        return false;
    }
};

extern template class ETUCaseFn<std::string>;
extern template class ETUCaseFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
