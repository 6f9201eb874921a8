/*
 * Defines errors whose diagnostic state is a template argument, so a handler can catch one kind by
 * its type. The state, message and position all go straight to ErrorException, which does the
 * rest. The named classes inherit the constructors and differ only in type and state number.
 */
#pragma once

#include "DSI/DSIDiagStates.h"
#include "Support/ErrorException.h"

#include <vector>

namespace Orvex::DSI {

// An error whose class fixes its diagnostic state; the raiser names the component.
template <int State>
class DSIStateException : public Support::ErrorException
{
public:
    // Preformatted: component 0, row and column -1.
    DSIStateException(bool preformatted, std::int32_t nativeCode, const Support::orvex_wstring& text) :
        ErrorException(preformatted, Support::DiagState(State), nativeCode, text, -1, -1)
    {
    }

    // The key and its parameters are passed on as they are; row and column are -1, as in the other
    // forms.
    DSIStateException(
        std::int32_t component,
        const Support::orvex_wstring& key,
        const std::vector<Support::orvex_wstring>& params) :
        ErrorException(Support::DiagState(State), component, key, params, -1, -1)
    {
    }

    DSIStateException(std::int32_t component, const Support::orvex_wstring& key) :
        ErrorException(Support::DiagState(State), component, key, -1, -1)
    {
    }

    virtual ~DSIStateException() {}
};

// 3D000
class InvalidCatalogException : public DSIStateException<50>
{
public:
    using DSIStateException::DSIStateException;
    virtual ~InvalidCatalogException() {}
};

// 3F000
class InvalidSchemaException : public DSIStateException<51>
{
public:
    using DSIStateException::DSIStateException;
    // Different state numbers give unrelated template bases, so one handler for all of these must
    // catch ErrorException.
    virtual ~InvalidSchemaException() {}
};

// HY008
class OperationCanceledException : public DSIStateException<68>
{
public:
    using DSIStateException::DSIStateException;
    virtual ~OperationCanceledException() {}
};

} // namespace Orvex::DSI
