#pragma once

#include "ODBC/Descriptor/Descriptor.h"

namespace Orvex
{
namespace ODBC
{
// An application parameter or row descriptor: a statement's own (implicit)
// one, or one the application allocated on a connection (explicit).
class AppDescriptor : public Descriptor
{
public:
    virtual bool IsExplicit() const = 0;
};
}
}
