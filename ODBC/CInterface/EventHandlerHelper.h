#pragma once

#include "DSI/DSIEventHandler.h"

#include <cstdint>

namespace Orvex
{
namespace ODBC
{
// Raises the data source's events around one exported call: the "about to
// run" event on request, the "returning" event (5) with the function code
// when it goes out of scope. A throwing handler changes nothing.
class EventHandlerHelper
{
public:
    EventHandlerHelper(std::int32_t functionId, DSI::DSIEventHandler handler);

    ~EventHandlerHelper();

    EventHandlerHelper(const EventHandlerHelper&) = delete;
    EventHandlerHelper& operator=(const EventHandlerHelper&) = delete;

    void Raise(int kind, const void* counterpart);

private:
    void Call(int kind, std::intptr_t value);

    std::int32_t m_functionId;

    DSI::DSIEventHandler m_handler;
};
}
}
