#pragma once

#include "DSI/DSIException.h"

namespace Orvex::DSI {

// A column number or name that a column list does not hold.
class BadColumnException : public DSIException
{
public:
    BadColumnException(
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params,
        std::int32_t row = -1,
        std::int32_t column = -1) :
        DSIException(key, params, row, column)
    {
    }

    explicit BadColumnException(const Support::orvex_wstring& key, std::int32_t row = -1, std::int32_t column = -1) :
        DSIException(key, row, column)
    {
    }

    virtual ~BadColumnException() {}
};

} // namespace Orvex::DSI
