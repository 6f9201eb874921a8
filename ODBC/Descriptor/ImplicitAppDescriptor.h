#pragma once

#include "ODBC/Descriptor/AppDescriptor.h"

namespace Orvex
{
namespace ODBC
{
// The ARD or APD a statement makes for itself and keeps for its lifetime.
class ImplicitAppDescriptor : public AppDescriptor
{
public:
    ImplicitAppDescriptor(
        void* handle,
        DSI::IMessageSource* messageSource,
        Support::ILogger* log,
        bool hasBookmarkRecord,
        Connection* connection);
};
}
}
