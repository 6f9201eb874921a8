/*
 * Keeps the set of listeners that use an application-allocated descriptor and, when that
 * descriptor is destroyed, tells each of them to let it go.
 */
#include "ODBC/Descriptor/ExplicitAppDescriptor.h"

#include "ODBC/Descriptor/IDescriptorListener.h"
#include "Support/CriticalSectionLock.h"

#include <sqlext.h>

using namespace Orvex::ODBC;
using Orvex::Support::CriticalSectionLock;

ExplicitAppDescriptor::ExplicitAppDescriptor(
    void* handle,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    Connection* connection) :
    AppDescriptor(handle, SQL_DESC_ALLOC_USER, messageSource, log, true, connection)
{
}

ExplicitAppDescriptor::~ExplicitAppDescriptor()
{
    // Each listener unregisters itself while it lets the descriptor go.
    const std::set<IDescriptorListener*> listeners = m_listeners;
    // The loop walks a copy because UnregisterListener erases from m_listeners, which would
    // invalidate an iterator into the set.
    for (IDescriptorListener* listener : listeners)
    {
        listener->DropDescriptor(this);
    }
}

void ExplicitAppDescriptor::RegisterListener(IDescriptorListener* listener)
{
    CriticalSectionLock lock(GetCriticalSection());
    // A set holds one entry per listener, so registering twice still gives one DropDescriptor
    // call.
    m_listeners.insert(listener);
}

void ExplicitAppDescriptor::UnregisterListener(IDescriptorListener* listener)
{
    CriticalSectionLock lock(GetCriticalSection());
    m_listeners.erase(listener);
}
