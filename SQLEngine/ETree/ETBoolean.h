#pragma once

#include <cstdint>

namespace Orvex {
namespace SQLEngine {

enum ETBooleanValue : std::int32_t
{
    ET_TRUE = 0,
    ET_FALSE = 1,
    ET_UNKNOWN = 2
};

// The three-valued outcome of a predicate.
class ETBoolean
{
public:
    ETBoolean(ETBooleanValue value) : m_value(value) {}

    ETBooleanValue GetValue() const { return m_value; }

    // TRUE and FALSE swap, UNKNOWN stays; "InvalidOperation" for a value outside the three.
    ETBoolean operator!() const;

    // Either side may be a bare enumerator.
    friend bool operator==(ETBoolean left, ETBoolean right) { return left.m_value == right.m_value; }
    friend bool operator!=(ETBoolean left, ETBoolean right) { return left.m_value != right.m_value; }

private:
    ETBooleanValue m_value;
};

} // namespace SQLEngine
} // namespace Orvex
