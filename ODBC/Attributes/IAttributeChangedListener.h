#pragma once

namespace Orvex
{
namespace ODBC
{
// Learns of a change to another attribute set: each statement's attributes
// listen on their connection's, so a statement attribute set on the
// connection reaches every statement.
class IAttributeChangedListener
{
public:
    virtual ~IAttributeChangedListener() {}

    // The value pointer and length the application passed.
    virtual void AttributeChanged(long attribute, void* value, long length) = 0;
};
}
}
