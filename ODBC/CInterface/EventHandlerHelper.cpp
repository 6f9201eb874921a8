/*
 * Delivers event codes to an optional data source callback while an ODBC call is served. The
 * destructor and Raise both go through Call, which turns what the handler throws into an
 * ErrorException, logs it when a log exists and then drops it. Without a handler Call does
 * nothing.
 */
#include "ODBC/CInterface/EventHandlerHelper.h"

#include "ODBC/Driver/Driver.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

#include <new>

using namespace Orvex::ODBC;
using Orvex::Support::ErrorException;

namespace
{
const char* const CLASS_NAME = "EventHandlerHelper";
const char* const FUNCTION_NAME = "~EventHandlerHelper";
}

EventHandlerHelper::EventHandlerHelper(std::int32_t functionId, DSI::DSIEventHandler handler)
    : m_functionId(functionId), m_handler(handler)
{
}

EventHandlerHelper::~EventHandlerHelper()
{
    Call(5, m_functionId);
}

void EventHandlerHelper::Raise(int kind, const void* counterpart)
{
    // The pointer travels as an integer because the same handler parameter carries the function
    // code for event 5.
    Call(kind, reinterpret_cast<std::intptr_t>(counterpart));
}

void EventHandlerHelper::Call(int kind, std::intptr_t value)
{
    if (nullptr == m_handler)
    {
        return;
    }
    // Call also runs from the destructor, which is implicitly noexcept: an exception leaving it
    // would end the process.
    try
    {
        try
        {
            m_handler(kind, value);
            return;
        }
        catch (ErrorException& error)
        {
            throw ErrorException(error);
        }
        catch (std::bad_alloc&)
        {
            throw ErrorException(Support::DIAG_HY001, Support::ODBC_COMPONENT_ID, "MemAllocErr");
        }
        catch (...)
        {
            throw ErrorException(Support::DIAG_HY000, Support::ODBC_COMPONENT_ID, "GenErr");
        }
    }
    catch (ErrorException& error)
    {
        try
        {
            Support::ILogger* log = Driver::GetDriver()->GetDSILog();
            if (nullptr != log)
            {
                log->LogError("", CLASS_NAME, FUNCTION_NAME, error);
            }
        }
        catch (...)
        {
        }
    }
}
