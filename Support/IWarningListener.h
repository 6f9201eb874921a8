/*
 * Declares the abstract interface through which lower layers hand errors and warnings to one
 * receiver, and through which its locale string is read and set. A message arrives in one of three
 * forms: a key with optional parameters, text that is already formatted, or an ErrorException. In
 * each form a warning can carry its state as a DiagState or as an SQLState, and so can an error,
 * except when it arrives as an exception.
 */
#pragma once

#include "Support/DiagState.h"
#include "Support/SQLState.h"
#include "Support/orvex_wstring.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {
namespace Support {

// A forward declaration is enough because the class is used here by reference only.
class ErrorException;

// Receives the errors and warnings that lower layers post while they work for
// one ODBC handle (its diagnostic manager implements it). Rows are of the
// ODBC length width (SQLLEN, 64-bit), columns 32-bit.
class IWarningListener
{
public:
    virtual ~IWarningListener() = default;

    virtual std::string GetLocale() const = 0;

    // A derived class that overrides only some of these overloads hides the others from calls made
    // through the derived type, unless it adds a using-declaration.
    virtual void PostError(
        DiagState state,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) = 0;
    virtual void PostError(
        DiagState state, std::int32_t componentId, const orvex_wstring& msgKey, std::int64_t row, std::int32_t column) = 0;
    virtual void PostError(
        const SQLState& state,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) = 0;
    virtual void PostError(
        const SQLState& state,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        std::int64_t row,
        std::int32_t column) = 0;
    // No state is passed beside the exception here, whereas the PostWarning overloads for an
    // ErrorException require one.
    virtual void PostError(ErrorException& error) = 0;

    // Takes a native error code and finished text where PostError takes a component id and a
    // message key. The parameter types are the same, so the compiler does not catch a mix-up.
    virtual void PostPreformattedError(
        DiagState state, std::int32_t nativeErrCode, const orvex_wstring& text, std::int64_t row, std::int32_t column) = 0;
    virtual void PostPreformattedError(
        const SQLState& state,
        std::int32_t nativeErrCode,
        const orvex_wstring& text,
        std::int64_t row,
        std::int32_t column) = 0;
    virtual void PostPreformattedWarning(
        DiagState state, std::int32_t nativeErrCode, const orvex_wstring& text, std::int64_t row, std::int32_t column) = 0;
    virtual void PostPreformattedWarning(
        const SQLState& state,
        std::int32_t nativeErrCode,
        const orvex_wstring& text,
        std::int64_t row,
        std::int32_t column) = 0;

    virtual void PostWarning(
        DiagState state, std::int32_t componentId, const orvex_wstring& msgKey, std::int64_t row, std::int32_t column) = 0;
    virtual void PostWarning(
        const SQLState& state,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        std::int64_t row,
        std::int32_t column) = 0;
    virtual void PostWarning(
        DiagState state,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) = 0;
    virtual void PostWarning(
        const SQLState& state,
        std::int32_t componentId,
        const orvex_wstring& msgKey,
        const std::vector<orvex_wstring>& msgParams,
        std::int64_t row,
        std::int32_t column) = 0;
    virtual void PostWarning(ErrorException& warning, DiagState state) = 0;
    virtual void PostWarning(ErrorException& warning, const SQLState& state) = 0;

    virtual void SetLocale(const std::string& locale) = 0;
};

} // namespace Support
} // namespace Orvex
