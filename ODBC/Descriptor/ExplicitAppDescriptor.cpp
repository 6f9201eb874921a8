#include "ODBC/Descriptor/ExplicitAppDescriptor.h"

#include "Support/ErrorException.h"

#include <atomic>

using namespace Orvex::ODBC;

namespace
{
std::atomic<ExplicitAppDescriptor::Creator> s_creator(nullptr);
}

ExplicitAppDescriptor* ExplicitAppDescriptor::Create(
    void* handle,
    DSI::IMessageSource* messageSource,
    Support::ILogger* log,
    Connection* connection)
{
    Creator creator = s_creator.load();
    if (nullptr == creator)
    {
        throw Support::ErrorException(Support::DIAG_HYC00, Support::DSI_COMPONENT_ID, "FuncNotSupported");
    }
    return creator(handle, messageSource, log, connection);
}

void ExplicitAppDescriptor::SetCreator(Creator creator)
{
    s_creator.store(creator);
}
