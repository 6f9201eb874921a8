/*
 * Adds a separate type for catch clauses to tell apart; its constructors hand their arguments
 * unchanged to DSIException and the class keeps no state of its own.
 */
#pragma once

#include "DSI/DSIException.h"

namespace Orvex::DSI {

class BadDefaultParamException : public DSIException
{
public:
    BadDefaultParamException(
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params,
        std::int32_t row = -1,
        std::int32_t column = -1) :
        DSIException(key, params, row, column)
    {
    }

    explicit BadDefaultParamException(
        const Support::orvex_wstring& key,
        std::int32_t row = -1,
        std::int32_t column = -1) :
        DSIException(key, row, column)
    {
    }

    // Takes finished text and a native code instead of a message key. Row and column have no
    // defaults here, so pass -1 for none.
    BadDefaultParamException(
        bool preformatted,
        const Support::orvex_wstring& text,
        std::int32_t nativeCode,
        std::int32_t row,
        std::int32_t column) :
        DSIException(preformatted, text, nativeCode, row, column)
    {
    }

    virtual ~BadDefaultParamException() {}
};

} // namespace Orvex::DSI
