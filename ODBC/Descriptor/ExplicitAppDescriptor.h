#pragma once

#include "ODBC/Descriptor/AppDescriptor.h"

namespace Orvex
{
namespace DSI
{
class IMessageSource;
}
namespace Support
{
class ILogger;
}
namespace ODBC
{
class Connection;

// A descriptor the application allocates on a connection. Only this interface
// exists so far: descriptors are made through the creator installed with
// SetCreator, and without one, allocating a descriptor fails with
// "FuncNotSupported".
class ExplicitAppDescriptor : public AppDescriptor
{
public:
    typedef ExplicitAppDescriptor* (*Creator)(
        void* handle,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        Connection* connection);

    // A new descriptor owned by the caller.
    static ExplicitAppDescriptor* Create(
        void* handle,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        Connection* connection);

    static void SetCreator(Creator creator);

    bool IsExplicit() const override { return true; }
};
}
}
