#pragma once

#include "ODBC/Descriptor/AppDescriptor.h"

#include <set>

namespace Orvex
{
namespace ODBC
{
// A descriptor the application allocates on a connection and may give any
// statement of that connection as its ARD or APD.
class ExplicitAppDescriptor : public AppDescriptor
{
public:
    ExplicitAppDescriptor(void* handle, DSI::IMessageSource* messageSource, Support::ILogger* log, Connection* connection);

    // Every statement still using the descriptor falls back to its own.
    ~ExplicitAppDescriptor() override;

    bool IsExplicit() const override { return true; }

    void RegisterListener(IDescriptorListener* listener) override;

    void UnregisterListener(IDescriptorListener* listener) override;

private:
    std::set<IDescriptorListener*> m_listeners;
};
}
}
