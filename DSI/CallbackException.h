/*
 * Defines a small exception family whose members differ by type alone, so that a handler can pick
 * out one kind of failure. The base fixes the SQLSTATE constant and passes the component, message
 * key, parameters and position on to ErrorException. A handler for the base also catches the
 * subclasses, so handlers for subclasses must come before it.
 */
#pragma once

#include "DSI/DSIDiagStates.h"
#include "Support/ErrorException.h"

#include <vector>

namespace Orvex::DSI {

// Errors of the parameter callbacks between the ODBC layer and a data source;
// the raiser names its own component. The subclasses only tell kinds apart.
class CallbackException : public Support::ErrorException
{
public:
    // Every error of this family carries DIAG_HY000; the raiser cannot choose another state.
    CallbackException(
        std::int32_t component,
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params,
        std::int32_t row = -1,
        std::int32_t column = -1) :
        ErrorException(Support::DIAG_HY000, component, key, params, row, column)
    {
    }

    CallbackException(
        std::int32_t component,
        const Support::orvex_wstring& key,
        std::int32_t row = -1,
        std::int32_t column = -1) :
        ErrorException(Support::DIAG_HY000, component, key, row, column)
    {
    }

    virtual ~CallbackException() {}
};

// Inherits both base constructors, including their -1 defaults for row and column.
class BadStateException : public CallbackException
{
public:
    using CallbackException::CallbackException;
    virtual ~BadStateException() {}
};

class ReadFromOutputParamException : public CallbackException
{
public:
    using CallbackException::CallbackException;
    virtual ~ReadFromOutputParamException() {}
};

class WriteToDefaultParamException : public CallbackException
{
public:
    using CallbackException::CallbackException;
    virtual ~WriteToDefaultParamException() {}
};

class WriteToInputParamException : public CallbackException
{
public:
    using CallbackException::CallbackException;
    virtual ~WriteToInputParamException() {}
};

// Always without row and column.
class NoDataInputParamException : public CallbackException
{
public:
    // The base constructors are not inherited here, so passing a row or column does not compile.
    NoDataInputParamException(
        std::int32_t component,
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params) :
        CallbackException(component, key, params, -1, -1)
    {
    }

    NoDataInputParamException(std::int32_t component, const Support::orvex_wstring& key) :
        CallbackException(component, key, -1, -1)
    {
    }

    virtual ~NoDataInputParamException() {}
};

} // namespace Orvex::DSI
