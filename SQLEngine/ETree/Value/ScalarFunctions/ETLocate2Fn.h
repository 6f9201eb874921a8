#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ScalarFunctions/ETStringFnTraits.h"

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

// LOCATE(search, s): the 1-based position of the first exact occurrence of search in s, 0 for
// none, as int32. Bytes in the byte-string instance, which finds an empty search at 1; UTF-16
// code units in the wide one, which never finds an empty search.
template <typename StringT>
class ETLocate2Fn : public ETBinaryFnT<unsigned char, unsigned char>
{
public:
    using ETBinaryFnT<unsigned char, unsigned char>::ETBinaryFnT;

    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring("ETLocate2Fn"); }

    bool RetrieveData(ETDataRequest& request) override
    {
        if (!this->RetrieveArgumentsOrNull(request))
        {
            *static_cast<std::int32_t*>(request.GetSqlData()->GetBuffer()) = 1 +
                Traits::Find(Traits::Read(GetArgData(1)), Traits::Read(GetArgData(0)), 0);
        }
        return false;
    }

private:
    using Traits = ETStringFnTraits<StringT>;
};

extern template class ETLocate2Fn<std::string>;
extern template class ETLocate2Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
