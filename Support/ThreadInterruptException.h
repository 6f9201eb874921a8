/*
 * Gives thread interruption its own exception type, so that a handler can tell it from other
 * ErrorExceptions; the constructors differ in how the message key and its parameters are supplied.
 */
#pragma once

#include "Support/ErrorException.h"

#include <vector>

namespace Orvex {
namespace Support {

// An interrupted thread: general error, component 3, no row or column.
class ThreadInterruptException : public ErrorException
{
public:
    explicit ThreadInterruptException(const orvex_wstring& msgKey)
        : ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, msgKey)
    {
    }

    ThreadInterruptException(const orvex_wstring& msgKey, const std::vector<orvex_wstring>& msgParams)
        : ErrorException(DIAG_HY000, SUPPORT_COMPONENT_ID, msgKey, msgParams)
    {
    }

    // Lets a caller pass a literal key; AsciiKey widens it before the wide-string constructor
    // takes over.
    explicit ThreadInterruptException(const char* msgKey) : ThreadInterruptException(AsciiKey(msgKey)) {}

    ThreadInterruptException(const char* msgKey, const std::vector<orvex_wstring>& msgParams)
        : ThreadInterruptException(AsciiKey(msgKey), msgParams)
    {
    }
};

} // namespace Support
} // namespace Orvex
