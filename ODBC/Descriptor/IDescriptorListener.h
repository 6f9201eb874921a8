#pragma once

namespace Orvex
{
namespace ODBC
{
class Descriptor;

// Told when an explicitly allocated descriptor it uses is freed.
class IDescriptorListener
{
public:
    virtual ~IDescriptorListener() = default;

    virtual void DropDescriptor(Descriptor* descriptor) = 0;
};
}
}
